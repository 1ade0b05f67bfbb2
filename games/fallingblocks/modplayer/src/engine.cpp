/*
 * Plays a module by mixing one tick of audio at a time and handing it out as interleaved stereo
 * floats. get_audio drains the current tick, then next_tick moves the channels on and, when the
 * row's ticks are used up, nextRow reads the notes and the effects that steer the song. mix_tick
 * then renders the new tick and blends its start with the tail of the one before. A seek goes
 * through break_sequence_index and next_row, the same fields the jump effects use.
 */
#include "modplayer/engine.hpp"

#include "modplayer/fixed_point.hpp"

#include <algorithm>

namespace fallingblocks::modplayer {
namespace {

constexpr int MIN_SAMPLING_RATE = 8000;
constexpr int DEFAULT_SPEED = 6;
constexpr int DEFAULT_TEMPO = 125;

enum EngineEffect { POSITION_JUMP = 11, PATTERN_BREAK = 13, EXTENDED = 14, SPEED_TEMPO = 15, SET_SPEED = 37 };

// Clamped as integers, by selections written out so that they compile to a min and a max with no
// branch and the loop vectorises (std::clamp here keeps a branch); the same as clamping the
// converted float, since both bounds are exact floats.
void to_float(const int* mixed, float* output, int count) {
    for (int i = 0; i < count; ++i) {
        const int value = mixed[i];
        const int floored = value < -32768 ? -32768 : value;
        const int clamped = floored > 32767 ? 32767 : floored;
        output[i] = static_cast<float>(clamped) * (1.0f / 32768.0f);
    }
}

}  // namespace

// The minimum rate keeps the ramp at 7 frames or more, so volume_ramp does not divide by zero. The
// mixing buffer fits the longest tick, at tempo 32, plus the ramp: at 48000 Hz that is 2 * (3750 +
// 46) = 7592 values, within 8000.
Engine::Engine(int rate)
    : sampling_rate(std::max(rate, MIN_SAMPLING_RATE)),
      volume_ramp_length(sampling_rate >> 10),
      mixing_buffer(static_cast<std::size_t>(sampling_rate / 6)),
      volume_ramp_buffer(static_cast<std::size_t>(2 * volume_ramp_length)) {
    set_module(empty_module);
}

// Keeps only a pointer, so the song must outlive its use here. The channels are rebuilt, which is
// why the listener is handed to each again.
void Engine::set_module(Module& song) {
    module = &song;
    channels.clear();
    channels.reserve(static_cast<std::size_t>(song.get_num_channels()));
    for (int c = 0; c < song.get_num_channels(); ++c) {
        channels.emplace_back(song, sampling_rate, global_volume);
        if (zListener) channels.back().setZListener(zListener);
    }
    set_sequence_index(0, 0);
}

void Engine::set_sequence_index(int order, int row) {
    global_volume = 64;
    for (std::size_t c = 0; c < channels.size(); ++c) {
        channels[c].reset();
        channels[c].set_panning(module->get_initial_panning(static_cast<int>(c)));
    }
    set_global_volume(module->global_volume);
    // The defaults go in first because set_speed and set_tempo ignore values out of range, so a
    // bad module value leaves a usable one.
    ticks_per_row = DEFAULT_SPEED;
    set_speed(module->default_speed);
    set_tempo(DEFAULT_TEMPO);
    set_tempo(module->default_tempo);
    pattern_loop_channel = pattern_loop_count = -1;
    break_sequence_index = order;
    next_row = row;
    // The next tick counts this down to 0 and so starts a row at once.
    tick_counter = 1;
    song_end_count = 0;
    // Marks the current tick as used up, so get_audio mixes a new one before it outputs a frame.
    current_tick_samples = tick_length_samples;
    std::fill(volume_ramp_buffer.begin(), volume_ramp_buffer.end(), 0);
}

void Engine::set_tempo(int tempo) {
    // A tick lasts 2.5 / tempo seconds: 48000 * 5 / 250 = 960 frames at tempo 125. The lower bound
    // of 32 also keeps the tick within the mixing buffer.
    if (tempo >= 32 && tempo <= 255) tick_length_samples = sampling_rate * 5 / (2 * tempo);
}

void Engine::set_speed(int speed) {
    if (speed >= 1 && speed <= 255) ticks_per_row = speed;
}

void Engine::set_global_volume(int volume) { global_volume = std::clamp(volume, 0, 64); }

void Engine::get_audio(float* output, int frames) {
    while (frames > 0) {
        const int count = std::min(frames, tick_length_samples - current_tick_samples);
        const int* mixed = mixing_buffer.data() + 2 * current_tick_samples;
        to_float(mixed, output, 2 * count);
        output += 2 * count;
        current_tick_samples += count;
        frames -= count;
        // When the request ends exactly with the tick, the next one waits for the next call.
        if (frames > 0) {
            if (next_tick()) ++song_end_count;
            mix_tick();
            current_tick_samples = 0;
        }
    }
}

bool Engine::next_tick() {
    // Moves the channels past the tick just played, so it must use the old length, before a row
    // can change the tempo.
    for (Channel& channel : channels) channel.update_sample_idx(tick_length_samples);
    if (--tick_counter <= 0) {
        tick_counter = ticks_per_row;
        return nextRow();
    }
    for (Channel& channel : channels) channel.tick();
    return false;
}

bool Engine::nextRow() {
    bool song_end = false;
    if (break_sequence_index >= 0) {
        if (break_sequence_index >= module->get_sequence_length()) {
            break_sequence_index = 0;
            next_row = 0;
        }
        // Going to the same or an earlier order counts as the end of the song, which covers both
        // the wrap to 0 and a backward jump.
        if (break_sequence_index <= current_sequence_index) song_end = true;
        current_sequence_index = break_sequence_index;
        for (Channel& channel : channels) channel.pattern_loop_row = 0;
        break_sequence_index = -1;
    }
    Pattern& pattern = module->get_pattern_from_sequence(current_sequence_index);
    // A break can name a row the new pattern lacks; this is checked here, where the pattern is
    // known.
    if (next_row < 0 || next_row >= pattern.num_rows) next_row = 0;
    current_row = next_row;
    next_row = current_row + 1;
    // The move to the next order is set up before the effects run, so that a jump, break or loop
    // on the last row can override it.
    if (next_row >= pattern.num_rows) {
        break_sequence_index = current_sequence_index + 1;
        next_row = 0;
    }
    const int num_channels = static_cast<int>(channels.size());
    for (int c = 0; c < num_channels; ++c) {
        pattern.get_note(note, current_row * num_channels + c);
        const auto [key, ins, vol, effect, param] = note;
        channels[static_cast<std::size_t>(c)].row(key, ins, vol, effect, param);
        switch (effect) {
            case POSITION_JUMP:
                // Jumps and breaks are ignored while a pattern loop is running; a count below 0
                // means none is.
                if (pattern_loop_count < 0) {
                    break_sequence_index = param;
                    next_row = 0;
                }
                break;
            case PATTERN_BREAK:
                if (pattern_loop_count < 0) {
                    break_sequence_index = current_sequence_index + 1;
                    // The two hex digits are read as decimal: 0x12 means row 12, not 18.
                    next_row = (param >> 4) * 10 + (param & 0xF);
                }
                break;
            case EXTENDED:
                if ((param & 0xF0) == 0x60) pattern_loop(c, param & 0xF);
                // Lengthens the row by whole rows' worth of ticks: at speed 6 a value of 2 gives 6
                // + 12 = 18 ticks.
                if ((param & 0xF0) == 0xE0) tick_counter += ticks_per_row * (param & 0xF);
                break;
            case SPEED_TEMPO:
                if (param < 32) {
                    set_speed(param);
                    // The counter was loaded with the old speed before the effects ran, so it is
                    // loaded again.
                    tick_counter = ticks_per_row;
                } else {
                    set_tempo(param);
                }
                break;
            case SET_SPEED:
                set_speed(param);
                tick_counter = ticks_per_row;
                break;
            default: break;
        }
    }
    return song_end;
}

// Count 0 marks the start row, and a later count n replays from there n times. With n = 2 the
// counter goes 2, 1, 0 over three passes, and the third ends the loop at -1. While one channel
// loops, the others' loop counts are ignored.
void Engine::pattern_loop(int c, int count) {
    Channel& channel = channels[static_cast<std::size_t>(c)];
    if (count == 0) channel.pattern_loop_row = current_row;
    if (channel.pattern_loop_row >= current_row) return;
    if (pattern_loop_count < 0) {
        pattern_loop_count = count;
        pattern_loop_channel = c;
    }
    if (pattern_loop_channel != c) return;
    if (pattern_loop_count == 0) {
        // Moves the start past this row, so that the finished loop is not entered again from here.
        channel.pattern_loop_row = current_row + 1;
    } else {
        next_row = channel.pattern_loop_row;
        // Cancels the move to the next order that the last row of a pattern sets up.
        break_sequence_index = -1;
    }
    --pattern_loop_count;
}

void Engine::mix_tick() {
    // Renders past the end of the tick; the extra frames are what the next tick fades out from.
    const int frames = tick_length_samples + volume_ramp_length;
    std::fill_n(mixing_buffer.begin(), 2 * frames, 0);
    for (const Channel& channel : channels) channel.resample(mixing_buffer.data(), 0, frames, resampling_quality);
    volume_ramp();
}

// Fades from the saved tail to the new tick, so that a sudden volume or note change does not
// click. Both sides of a frame share a weight through i >> 1; at 48000 Hz the ramp is 46 frames,
// and frame 23 takes about half of each.
void Engine::volume_ramp() {
    const int step = FP_ONE / volume_ramp_length;
    const int tail = 2 * tick_length_samples;
    for (int i = 0; i < 2 * volume_ramp_length; ++i) {
        const int64_t weight = static_cast<int64_t>(step) * (i >> 1);
        const auto at = static_cast<std::size_t>(i);
        // 64-bit: several loud channels sum past twice full scale, where 32 bits would wrap.
        mixing_buffer[at] = static_cast<int>(((volume_ramp_buffer[at] * (FP_ONE - weight)) >> FP_SHIFT) +
                                             ((mixing_buffer[at] * weight) >> FP_SHIFT));
        // Saved for the next tick once the old value has been used; the tail lies beyond the
        // blended frames, as a tick is longer than the ramp.
        volume_ramp_buffer[at] = mixing_buffer[static_cast<std::size_t>(tail + i)];
    }
}

}  // namespace fallingblocks::modplayer
