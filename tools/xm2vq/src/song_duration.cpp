/*
 * Finds how long a song lasts by rendering it and discarding the sound until the engine's count of
 * song ends rises. The container is first packed and unpacked again, so the player is given the
 * same encoded data that the output file will carry.
 */
#include "xm2vq/song_duration.hpp"

#include <modplayer/container.hpp>
#include <modplayer/engine.hpp>

#include <vector>

namespace fallingblocks::songtools {

int measure_duration(modplayer::Module& song) {
    constexpr int RATE = 44100;
    constexpr int LIMIT = 3600 * RATE;
    modplayer::Engine engine(RATE);
    engine.set_module(song);
    std::vector<float> scratch(2 * RATE);
    // The first frame processes the first row, which may itself count as a jump back.
    engine.get_audio(scratch.data(), 1);
    const int ends_at_start = engine.get_song_end_count();
    int frames = 1;
    while (frames < LIMIT) {
        const int rest = engine.get_frames_left_in_tick();
        engine.get_audio(scratch.data(), rest);
        frames += rest;
        // This frame begins the next tick. If the song ends on it, it belongs to the next pass and
        // is left out of the result.
        engine.get_audio(scratch.data(), 1);
        if (engine.get_song_end_count() > ends_at_start) return frames;
        ++frames;
    }
    return LIMIT;
}

void fill_durations(VqContainer& container) {
    modplayer::Container loaded = modplayer::unpack(write_container(container));
    for (std::size_t s = 0; s < container.songs.size(); ++s)
        container.songs[s].duration = measure_duration(*loaded.songs[s]);
}

}  // namespace fallingblocks::songtools
