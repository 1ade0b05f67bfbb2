/*
 * Declares the voice that stands between the pattern data and the mixer. Notes and effects enter
 * through row() and tick(), which bring the pitch and the gains up to date; resample() then
 * renders frames from the current position. Because resample() is const, the position moves only
 * when update_sample_idx() is called with the number of frames, so the two calls belong together
 * for each stretch of sound. The global volume lies outside the class and is shared by the
 * channels of an engine.
 */
#pragma once

#include "modplayer/module.hpp"

#include <cstdint>
#include <functional>

namespace fallingblocks::modplayer {

// One voice: turns the rows and ticks of its pattern column into a sample, a position, a step
// and two gains for the mixer. Integer arithmetic in 15-bit fixed point throughout.
class Channel {
public:
    using ZListener = std::function<void(int)>;

    // The channel keeps the address of global_volume and does not copy its value, so that integer
    // has to outlive the channel.
    Channel(const Module& module, int sampling_rate, int& global_volume);

    void setZListener(ZListener hook) { zListener = std::move(hook); }
    void reset();
    void row(int key, int ins, int vol, int effect, int param);
    void tick();
    void update_sample_idx(int frames);
    void resample(int* mix_buffer, int offset, int count, int quality) const;
    void set_panning(int value);

    // One value of a vibrato or tremolo waveform (wave & 3: sine, ramp, square, random).
    int waveform(int phase, int wave);

    // Start row of the pattern loop of this channel, kept here for the sequencer.
    int pattern_loop_row = 0;

    int get_volume() const { return volume; }
    int get_panning() const { return panning; }
    int get_period() const { return period; }
    int get_porta_period() const { return porta_period; }
    int get_key_add() const { return key_add; }
    int get_vibrato_add() const { return vibrato_add; }
    int get_tremolo_add() const { return tremolo_add; }
    int get_step() const { return step; }
    int get_left_gain() const { return left_gain; }
    int get_right_gain() const { return right_gain; }
    bool is_silent() const { return silent; }
    bool is_key_on() const { return key_on; }
    int64_t get_sample_idx() const { return sample_idx; }
    int get_fade_out_volume() const { return fade_out_volume; }
    int get_volume_slide_param() const { return volume_slide_param; }
    const Sample& get_sample() const { return *sample; }

private:
    void trigger(int key, int ins, int vol, int effect);
    const Instrument& instrument_by_number(int number) const;
    void update_envelopes();
    void volume_column_row(int vol);
    void volume_column_tick(int vol);
    void effect_row(int effect, int param);
    void effect_tick_action(int effect, int param);
    void calculate_amplitude();
    void calculate_frequency();
    int key_to_period(int key) const;

    void volume_slide(bool on_row);
    void portamento_up(bool on_row);
    void portamento_down(bool on_row);
    void tone_portamento();
    void vibrato(int shift);
    void tremolo();
    void tremor();
    void auto_vibrato();
    void retrig_volume_slide();
    void arpeggio(int param);

    void set_volume(int value);
    // Takes 64 bits although period is an int, so a sum that has left the 32-bit range can still
    // be passed in whole.
    void set_period(int64_t value);
    void set_global_volume(int value);
    void set_sample_index(int64_t position);
    void set_envelope_tick(int tick);
    void set_vibrato_speed(int value);
    void set_vibrato_depth(int value);
    void set_tremolo_speed(int value);
    void set_tremolo_depth(int value);

    // These pointers do not own what they point to: the song must outlive the channel, and a
    // copied channel refers to the same song and volume cell.
    const Module* module;
    const Instrument* instrument;
    const Sample* sample;
    int* global_volume;
    Note current_note{};
    bool linear_periods;
    bool key_on = false;
    bool silent = true;
    // At one point per frame and 44100 frames a second, 2^31 points are used up after about 48700
    // seconds.
    int64_t sample_idx = 0;  // grows without bound while a loop plays; 32 bits last 13 hours
    // The part of the position below one sample point, in units of 1/32768.
    int sample_frac = 0;
    // The advance per output frame in the same fixed point: 32768 is one point, and 49152 is one
    // and a half, so two frames move three points.
    int step = 0;
    int left_gain = 0;
    int right_gain = 0;
    int volume = 0;
    int panning = 0;
    int period = 0;
    int porta_period = 0;
    int key_add = 0;
    int vibrato_speed = 0;
    int vibrato_depth = 0;
    int vibrato_wave = 0;
    int vibrato_tick = 0;
    int vibrato_add = 0;
    int tremolo_speed = 0;
    int tremolo_depth = 0;
    int tremolo_wave = 0;
    int tremolo_tick = 0;
    int tremolo_add = 0;
    int portamento_param = 0;
    int porta_up_param = 0;
    int porta_down_param = 0;
    int volume_slide_param = 0;
    int retrig_param = 0;
    int volume_envelope_tick = 0;
    int panning_envelope_tick = 0;
    int effect_tick = 0;
    int trigger_tick = 0;
    int fade_out_volume = 0;
    // Starts at a fixed value in each new channel, not at one taken from the clock.
    int random_seed = 0;
    ZListener zListener;
    int log_2_sampling_rate;
};

}  // namespace fallingblocks::modplayer
