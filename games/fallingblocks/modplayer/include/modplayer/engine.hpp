#pragma once

#include "modplayer/channel.hpp"
#include "modplayer/module.hpp"

#include <functional>
#include <vector>

namespace fallingblocks::modplayer {

// Steps a song tick by tick and row by row, mixes each tick of all channels into an integer
// stereo buffer with a short cross-fade at its start, and delivers the frames as floats.
class Engine {
public:
    explicit Engine(int sampling_rate);

    void setZListener(Channel::ZListener hook) { zListener = std::move(hook); }
    // The engine plays the song in place (its patterns keep a read cursor); the song must
    // outlive the engine's use of it.
    void set_module(Module& song);
    void set_resampling_quality(int quality) { resampling_quality = quality; }
    void set_sequence_index(int order, int row);
    // Writes frames interleaved left, right into output (2 x frames floats in -1..1).
    void get_audio(float* output, int frames);

    int get_tick_length_samples() const { return tick_length_samples; }
    int get_frames_left_in_tick() const { return tick_length_samples - current_tick_samples; }
    // Ticks left in the current row, counting the one being delivered.
    int get_tick_counter() const { return tick_counter; }
    int get_current_sequence_index() const { return current_sequence_index; }
    int get_current_row() const { return current_row; }
    // Rows at which the order moved to an earlier or the same order (the song wrapped or jumped
    // back), counted since the last set_sequence_index; the first row counts when the start
    // order is not past the previous one.
    int get_song_end_count() const { return song_end_count; }
    const Channel& get_channel(int c) const { return channels[static_cast<std::size_t>(c)]; }

private:
    void set_tempo(int tempo);
    void set_speed(int speed);
    void set_global_volume(int volume);
    bool next_tick();
    bool nextRow();
    void pattern_loop(int channel, int count);
    void mix_tick();
    void volume_ramp();

    int sampling_rate;
    int resampling_quality = 1;
    int volume_ramp_length;
    int tick_length_samples = 0;
    int current_tick_samples = 0;
    std::vector<int> mixing_buffer;
    std::vector<int> volume_ramp_buffer;
    Module empty_module;
    Module* module = &empty_module;
    std::vector<Channel> channels;
    int global_volume = 64;  // one cell shared with every channel
    Note note{};
    int current_sequence_index = 0;
    int break_sequence_index = 0;
    int current_row = 0;
    int next_row = 0;
    int tick_counter = 0;
    int ticks_per_row = 6;
    int pattern_loop_count = -1;
    int pattern_loop_channel = -1;
    int song_end_count = 0;
    Channel::ZListener zListener;
};

}  // namespace fallingblocks::modplayer
