/*
 * Loads a container of songs and renders the chosen one as interleaved stereo floats. Choosing a
 * song only notes the request; the next processSound call hands it to the engine, so the engine
 * changes song in one place. A container that fails to load leaves an error text and no songs, and
 * silence is played.
 */
#include "modplayer/vq_player.hpp"

#include "modplayer/container.hpp"
#include "modplayer/data_input.hpp"

namespace fallingblocks::modplayer {

VQPlayer::VQPlayer(std::span<const uint8_t> container, OutputStream* output_stream) : output(output_stream) {
    try {
        Container loaded = unpack(container);
        modData = std::move(loaded.songs);
        durations = std::move(loaded.durations);
    } catch (const ContainerError& error) {
        load_error = error.what();
    }
}

void VQPlayer::play(int song, int start_order) {
    // The song already loaded plays on, and start_order is ignored.
    if (song == currentMod) return;
    shouldPlay(song, start_order);
    resume();
}

void VQPlayer::shouldPlay(int song, int start_order) {
    // Forces processSound to load the song again, even if it is the same one.
    currentMod = -1;
    nextMod = song;
    nextPlaySequenceIndex = start_order;
}

void VQPlayer::stop() {
    if (!output_running) return;
    output_running = false;
    if (output) output->stop();
}

void VQPlayer::resume() {
    if (output_running) return;
    output_running = true;
    if (output) output->start();
}

int VQPlayer::processSound(std::vector<float>& data, bool suspended) {
    if (nextMod != currentMod) {
        engine.set_module(song_or_silence(nextMod));
        engine.set_sequence_index(nextPlaySequenceIndex, 0);
        currentMod = nextMod;
    }
    const std::size_t start = data.size();
    if (suspended) {
        data.resize(start + 2 * SUSPENDED_FRAMES, 0.0f);
        return SUSPENDED_FRAMES;
    }
    // Resized before data() is taken, since growing may move the buffer.
    data.resize(start + 2 * maxFrames);
    engine.get_audio(data.data() + start, maxFrames);
    return maxFrames;
}

int VQPlayer::get_song_duration(int song) const {
    return song >= 0 && song < get_num_songs() ? durations[static_cast<std::size_t>(song)] : 0;
}

Module& VQPlayer::song_or_silence(int song) {
    return song >= 0 && song < get_num_songs() ? *modData[static_cast<std::size_t>(song)] : silence;
}

}  // namespace fallingblocks::modplayer
