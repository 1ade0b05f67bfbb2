#pragma once

#include "modplayer/engine.hpp"
#include "modplayer/module.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fallingblocks::modplayer {

// The platform's sample-data output as the player drives it: started while the music runs,
// after which it asks the player for blocks through VQPlayer::processSound.
class OutputStream {
public:
    virtual ~OutputStream() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// The game's music: every song of one container, ready in memory, rendered on request as
// stereo float frames at 44100 Hz.
class VQPlayer {
public:
    static constexpr int SAMPLING_RATE = 44100;
    static constexpr int maxFrames = 8192;
    static constexpr int SUSPENDED_FRAMES = 1024;

    // Reads the whole container. A container that cannot be read leaves the player with no songs
    // (every song plays as silence) and its reason in get_load_error().
    explicit VQPlayer(std::span<const uint8_t> container, OutputStream* output = nullptr);

    // Asks for a song from an order; a request for the song already playing is ignored.
    void play(int song, int start_order);
    // Remembers the song and order without starting the output.
    void shouldPlay(int song, int start_order);
    void stop();
    void resume();
    void setZListener(Channel::ZListener hook) { engine.setZListener(std::move(hook)); }

    // Answers one request of the output: switches to the song asked for, then appends
    // maxFrames frames (interleaved left, right) to data, or SUSPENDED_FRAMES silent frames
    // without advancing the song while the sound is suspended. Returns the frames appended.
    int processSound(std::vector<float>& data, bool suspended);

    int get_num_songs() const { return static_cast<int>(modData.size()); }
    // The song's length in frames as stored in the container; 0 for a song it lacks.
    int get_song_duration(int song) const;
    const std::string& get_load_error() const { return load_error; }
    bool is_output_running() const { return output_running; }
    const Engine& get_engine() const { return engine; }

private:
    Module& song_or_silence(int song);

    Engine engine{SAMPLING_RATE};
    std::vector<std::unique_ptr<Module>> modData;
    std::vector<int> durations;
    Module silence;
    std::string load_error;
    int currentMod = -1;
    int nextMod = -1;
    int nextPlaySequenceIndex = 0;
    OutputStream* output;
    bool output_running = false;
};

}  // namespace fallingblocks::modplayer
