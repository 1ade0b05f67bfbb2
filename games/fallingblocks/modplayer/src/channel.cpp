/*
 * Plays one voice of a song. A row takes in a new pattern cell and a tick moves its effects on;
 * both step the envelopes, apply the volume column and effect, and finish by turning volume,
 * panning and period into two gains and a resampling step. Mixing reads those results without
 * moving the position, so the advance by the same number of frames has to follow it. Slides change
 * the stored values for good, while vibrato, tremolo and arpeggio work through offsets that are
 * cleared at each row or tick.
 */
#include "modplayer/channel.hpp"

#include "modplayer/log_table.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace fallingblocks::modplayer {
namespace {

// Pitch is worked out on logarithms, where dividing frequencies becomes a subtraction.
const int LOG_2_29024 = LogTable::log_2(29024);
const int LOG_2_8363 = LogTable::log_2(8363);
const int LOG_2_1712 = LogTable::log_2(1712);

// Half a sine period with a peak of 255; waveform negates it for the other 32 phases.
constexpr std::array<int, 32> sine_table = {0,   24,  49,  74,  97,  120, 141, 161, 180, 197, 212,
                                            224, 235, 244, 250, 253, 255, 253, 250, 244, 235, 224,
                                            212, 197, 180, 161, 141, 120, 97,  74,  49,  24};

// Restored by reset, so the random waveform gives the same sequence after each reset.
constexpr int RANDOM_SEED = 0xABC123;
constexpr int FADE_OUT_FULL = FP_ONE;

// Remapped effect numbers (the extended 14 and 33 commands spread out by their high nibble).
enum Effect {
    PORTA_UP = 1,
    PORTA_DOWN = 2,
    TONE_PORTA = 3,
    VIBRATO = 4,
    TONE_PORTA_VOL_SLIDE = 5,
    VIBRATO_VOL_SLIDE = 6,
    TREMOLO = 7,
    SET_PANNING = 8,
    SAMPLE_OFFSET = 9,
    VOLUME_SLIDE = 10,
    SET_VOLUME = 12,
    SET_GLOBAL_VOLUME = 16,
    GLOBAL_VOLUME_SLIDE = 17,
    KEY_OFF = 20,
    SET_ENVELOPE_TICK = 21,
    PANNING_SLIDE = 25,
    RETRIG = 27,
    TREMOR = 29,
    HOOK = 35,
    FINE_VIBRATO = 36,
    // From here on a number is 48 plus the high nibble of an effect 14 parameter, up to
    // NOTE_DELAY.
    FINE_PORTA_UP = 49,
    FINE_PORTA_DOWN = 50,
    VIBRATO_WAVE = 52,
    TREMOLO_WAVE = 55,
    NOTE_RETRIG = 57,
    FINE_VOL_SLIDE_UP = 58,
    FINE_VOL_SLIDE_DOWN = 59,
    NOTE_CUT = 60,
    NOTE_DELAY = 61,
    // Reached from effect 0 with a parameter, and also from effect 33 with a high nibble of 0.
    ARPEGGIO = 64,
    EXTRA_FINE_PORTA_UP = 65,
    EXTRA_FINE_PORTA_DOWN = 66,
};

constexpr int KEY_NONE = 0;
// Keys above this one release the note instead of starting one.
constexpr int KEY_LAST = 96;
constexpr int RESET_KEY = 48;
// Reset selects the default instrument; cells hold instrument numbers up to 255 only.
constexpr int RESET_INSTRUMENT = 256;

// The low two bits choose the shape; values from 4 up also keep the phase running when a new note
// starts.
int wave_or_zero(int wave) { return wave >= 0 && wave <= 7 ? wave : 0; }

// Effect memory: a parameter of 0 repeats the last one, so a cell cannot store 0 this way.
int keep_or(int memory, int param) { return param != 0 ? param : memory; }

// Saturates a widened intermediate into the 32-bit range.
int saturate(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// Phase of a waveform: only its low 6 bits matter, so an ever-growing counter times a rate is
// taken modulo 64 without overflowing.
int phase_of(int counter, int rate) {
    // Unsigned products wrap at a multiple of 64, which leaves the low bits right. Counter 20 at
    // rate 8 gives 160, phase 32: the start of the second half.
    return static_cast<int>((static_cast<unsigned>(counter) * static_cast<unsigned>(rate)) & 63u);
}

}  // namespace

// Keeps pointers to the song and to the caller's global volume, so both must outlive the channel.
// The period mode is copied here, and a later change in the song is not seen. The sample is looked
// up through instrument, which therefore has to be declared before it.
Channel::Channel(const Module& song, int sampling_rate, int& global_volume_cell)
    : module(&song),
      instrument(&song.get_instrument(0)),
      sample(&instrument->get_sample(0)),
      global_volume(&global_volume_cell),
      linear_periods(song.linear_periods),
      log_2_sampling_rate(LogTable::log_2(sampling_rate)) {}

// Clears the effect memories, then runs an ordinary row on the default instrument, whose trigger
// restores volume, envelopes, fade and position. The wave settings are cleared first because
// trigger restarts the vibrato and tremolo phases only for waves below 4. The global volume is
// left alone.
void Channel::reset() {
    vibrato_speed = vibrato_depth = vibrato_wave = 0;
    tremolo_speed = tremolo_depth = tremolo_wave = 0;
    volume_slide_param = portamento_param = porta_up_param = porta_down_param = retrig_param = 0;
    pattern_loop_row = 0;
    random_seed = RANDOM_SEED;
    instrument = &module->get_instrument(0);
    row(RESET_KEY, RESET_INSTRUMENT, 0, 0, 0);
}

const Instrument& Channel::instrument_by_number(int number) const {
    // A song with 256 instruments or more must not sound its instrument 256 at every reset.
    return module->get_instrument(number >= RESET_INSTRUMENT ? 0 : number);
}

void Channel::row(int key, int ins, int vol, int effect, int param) {
    effect &= 0xFF;
    // Numbers from 48 up are kept for the remapped commands. A cell that holds one is treated as
    // effect 0, which with a parameter counts as arpeggio.
    if (effect >= 48) effect = 0;
    if (effect == 0 && param != 0) {
        effect = ARPEGGIO;
    } else if (effect == 14) {
        // Parameter 0xC3 becomes effect 60, NOTE_CUT, with parameter 3.
        effect = 48 + (param >> 4);
        param &= 0xF;
    } else if (effect == 33) {
        effect = 64 + (param >> 4);
        param &= 0xF;
    }
    // Stored after the remapping, so tick can use the effect number as it is.
    current_note = {key, ins, vol, effect, param};
    effect_tick = 0;
    ++trigger_tick;
    // Runs before trigger, so that a new note starts at envelope tick 0 and not one step in.
    update_envelopes();
    // These offsets hold for one calculation; effects add to them afresh each time.
    key_add = vibrato_add = tremolo_add = 0;
    // A delayed cell leaves the old note sounding until tick reaches its parameter; a delay of 0
    // triggers at once.
    if (!(effect == NOTE_DELAY && param > 0)) {
        trigger(key, ins, vol, effect);
        volume_column_row(vol);
    }
    if (instrument->vibrato_depth > 0) auto_vibrato();
    // Follows trigger and the volume column, so a sample offset replaces the start at 0 and a
    // set-volume effect wins over the column.
    effect_row(effect, param);
    calculate_amplitude();
    calculate_frequency();
}

void Channel::tick() {
    ++effect_tick;
    // A copy, since row overwrites current_note while these values are being passed on.
    const auto [key, ins, vol, effect, param] = current_note;
    // The cell is replayed as a row without an effect, so it cannot fire twice. If the next row
    // arrives first, the delayed note is dropped.
    if (effect == NOTE_DELAY && param == effect_tick) {
        row(key, ins, vol, 0, 0);
        return;
    }
    ++trigger_tick;
    ++vibrato_tick;
    ++tremolo_tick;
    update_envelopes();
    key_add = vibrato_add = tremolo_add = 0;
    if (instrument->vibrato_depth > 0) auto_vibrato();
    volume_column_tick(vol);
    effect_tick_action(effect, param);
    calculate_amplitude();
    calculate_frequency();
}

// Instrument and key act separately. An instrument alone restores volume, envelopes and fade but
// keeps pitch and position; a key alone restarts the current sample and keeps the volume, the
// envelope position and a release already begun.
void Channel::trigger(int key, int ins, int vol, int effect) {
    if (ins > 0) {
        instrument = &instrument_by_number(ins);
        // Chosen before the period is computed, because key_to_period uses this sample's
        // transpose.
        sample = &instrument->get_sample_from_key(key);
        set_volume(sample->volume);
        if (sample->set_panning) set_panning(sample->panning);
        set_envelope_tick(0);
        fade_out_volume = FADE_OUT_FULL;
        key_on = true;
    }
    if (key > KEY_NONE && key <= KEY_LAST) {
        // Set even when the note is not restarted: it is the target that tone_portamento slides
        // to.
        porta_period = key_to_period(key);
        // Volume column values from 0xF0 are a tone portamento too, so they also keep the old note
        // sounding.
        if (effect != TONE_PORTA && effect != TONE_PORTA_VOL_SLIDE && vol < 0xF0) {
            trigger_tick = 0;
            if (vibrato_wave < 4) vibrato_tick = 0;
            if (tremolo_wave < 4) tremolo_tick = 0;
            set_period(porta_period);
            set_sample_index(0);
        }
    } else if (key > KEY_LAST) {
        // With an active volume envelope this starts the fade-out; without one,
        // calculate_amplitude makes the channel silent at once.
        key_on = false;
    }
}

void Channel::update_envelopes() {
    if (instrument->volume_envelope_active) {
        if (!key_on) fade_out_volume = std::max(fade_out_volume - (instrument->volume_fade_out & 0xFFFF), 0);
        volume_envelope_tick = instrument->get_volume_envelope().next_tick(volume_envelope_tick, key_on);
    }
    if (instrument->panning_envelope_active)
        panning_envelope_tick = instrument->get_panning_envelope().next_tick(panning_envelope_tick, key_on);
}

// Handles the column's one-time commands and stores its settings; the gradual slides are left to
// volume_column_tick.
void Channel::volume_column_row(int vol) {
    const int y = vol & 0xF;
    // 0x10 to 0x50 give volumes 0 to 64, and set_volume holds 0x51 to 0x5F at 64.
    if (vol >= 0x10 && vol < 0x60) {
        set_volume(vol - 0x10);
        return;
    }
    switch (vol & 0xF0) {
        case 0x80: set_volume(volume - y); break;
        case 0x90: set_volume(volume + y); break;
        case 0xA0: set_vibrato_speed(y); break;
        case 0xB0:
            set_vibrato_depth(y);
            vibrato(5);
            break;
        case 0xC0: set_panning(16 * y); break;
        case 0xF0: portamento_param = keep_or(portamento_param, y); break;
        default: break;
    }
}

void Channel::volume_column_tick(int vol) {
    const int y = vol & 0xF;
    switch (vol & 0xF0) {
        case 0x60: set_volume(volume - y); break;
        case 0x70: set_volume(volume + y); break;
        case 0xB0: vibrato(5); break;
        case 0xD0: set_panning(panning - y); break;
        case 0xE0: set_panning(panning + y); break;
        case 0xF0: tone_portamento(); break;
        default: break;
    }
}

// The part of an effect that belongs to the row itself. Gradual slides only store their parameter
// here and move in effect_tick_action, while the fine ones act here once.
void Channel::effect_row(int effect, int param) {
    const int x = param >> 4;
    const int y = param & 0xF;
    switch (effect) {
        case PORTA_UP:
            porta_up_param = keep_or(porta_up_param, param);
            portamento_up(true);
            break;
        case PORTA_DOWN:
            porta_down_param = keep_or(porta_down_param, param);
            portamento_down(true);
            break;
        case TONE_PORTA: portamento_param = keep_or(portamento_param, param); break;
        case VIBRATO:
            // Speed and depth have separate memories, so a zero nibble keeps one while the other
            // changes.
            set_vibrato_speed(x);
            set_vibrato_depth(y);
            vibrato(5);
            break;
        case TONE_PORTA_VOL_SLIDE:
            // The parameter belongs to the volume slide; the portamento goes on at its remembered
            // speed.
            volume_slide_param = keep_or(volume_slide_param, param);
            volume_slide(true);
            break;
        case VIBRATO_VOL_SLIDE:
            volume_slide_param = keep_or(volume_slide_param, param);
            vibrato(5);
            volume_slide(true);
            break;
        case TREMOLO:
            set_tremolo_speed(x);
            set_tremolo_depth(y);
            tremolo();
            break;
        case SET_PANNING: set_panning(param); break;
        case SAMPLE_OFFSET: set_sample_index(256 * param); break;
        case VOLUME_SLIDE:
            volume_slide_param = keep_or(volume_slide_param, param);
            volume_slide(true);
            break;
        case SET_VOLUME: set_volume(param); break;
        case SET_GLOBAL_VOLUME: set_global_volume(param); break;
        case GLOBAL_VOLUME_SLIDE:
        // Both share their memory with the volume slide, so a parameter of 0 repeats whichever of
        // them came last.
        case PANNING_SLIDE: volume_slide_param = keep_or(volume_slide_param, param); break;
        case KEY_OFF:
            if (param == 0) key_on = false;
            break;
        case SET_ENVELOPE_TICK: set_envelope_tick(param); break;
        case RETRIG:
            retrig_param = keep_or(retrig_param, param);
            retrig_volume_slide();
            break;
        case TREMOR:
            retrig_param = keep_or(retrig_param, param);
            tremor();
            break;
        case FINE_VIBRATO:
            set_vibrato_speed(x);
            set_vibrato_depth(y);
            vibrato(7);
            break;
        case FINE_PORTA_UP:
            // Stored in the form 0xFy that portamento_up takes as a fine slide, so a later
            // PORTA_UP with parameter 0 repeats the fine slide.
            porta_up_param = 0xF0 + param;
            portamento_up(true);
            break;
        case FINE_PORTA_DOWN:
            porta_down_param = 0xF0 + param;
            portamento_down(true);
            break;
        case VIBRATO_WAVE: vibrato_wave = wave_or_zero(param); break;
        case TREMOLO_WAVE: tremolo_wave = wave_or_zero(param); break;
        case NOTE_RETRIG: retrig_param = keep_or(retrig_param, param); break;
        case FINE_VOL_SLIDE_UP:
            volume_slide_param = 16 * param + 15;
            volume_slide(true);
            break;
        case FINE_VOL_SLIDE_DOWN:
            // Read back through the shared slide memory, so a fine slide down by 15 (0xFF) rises
            // by 15: the game's songs are written for that.
            volume_slide_param = 0xF0 + param;
            volume_slide(true);
            break;
        case NOTE_CUT:
            // The row counts as tick 0; later cuts are made in effect_tick_action.
            if (param == 0) set_volume(0);
            break;
        case EXTRA_FINE_PORTA_UP:
            porta_up_param = 0xE0 + param;
            portamento_up(true);
            break;
        case EXTRA_FINE_PORTA_DOWN:
            porta_down_param = 0xE0 + param;
            portamento_down(true);
            break;
        default: break;
    }
}

// Runs on the ticks after the row, where effect_tick counts from 1.
void Channel::effect_tick_action(int effect, int param) {
    switch (effect) {
        case PORTA_UP: portamento_up(false); break;
        case PORTA_DOWN: portamento_down(false); break;
        case TONE_PORTA: tone_portamento(); break;
        case VIBRATO: vibrato(5); break;
        case TONE_PORTA_VOL_SLIDE:
            tone_portamento();
            volume_slide(false);
            break;
        case VIBRATO_VOL_SLIDE:
            vibrato(5);
            volume_slide(false);
            break;
        case TREMOLO: tremolo(); break;
        case VOLUME_SLIDE: volume_slide(false); break;
        case GLOBAL_VOLUME_SLIDE:
            // The high nibble raises and the low one lowers: 0x30 adds 3 on each tick.
            set_global_volume(*global_volume + (volume_slide_param >> 4) - (volume_slide_param & 0xF));
            break;
        case KEY_OFF:
            if (effect_tick == param) key_on = false;
            break;
        case PANNING_SLIDE:
            set_panning(panning + (volume_slide_param & 0xF) - (volume_slide_param >> 4));
            break;
        case RETRIG:
        case NOTE_RETRIG: retrig_volume_slide(); break;
        case TREMOR: tremor(); break;
        case HOOK:
            // Called on the first tick after the row, hence once per row, and not at all in a row
            // that has no further tick.
            if (effect_tick == 1 && zListener) zListener(param);
            break;
        case FINE_VIBRATO: vibrato(7); break;
        case NOTE_CUT:
            if (effect_tick == param) set_volume(0);
            break;
        case ARPEGGIO: arpeggio(param); break;
        default: break;
    }
}

// The nibbles select the form: 0x3F adds 3 once on the row, 0xF3 takes 3 off once on the row, and
// 0x30 adds 3 on each later tick. The order of the tests matters for 0xFF, which both fine forms
// would match.
void Channel::volume_slide(bool on_row) {
    const int x = volume_slide_param >> 4;
    const int y = volume_slide_param & 0xF;
    if (y == 0xF && x > 0) {
        if (on_row) set_volume(volume + x);
    } else if (x == 0xF && y > 0) {
        if (on_row) set_volume(volume - y);
    } else if (!on_row) {
        set_volume(volume + x - y);
    }
}

// A smaller period is a higher pitch. 0xE2 moves by 2 once, 0xF2 by 8 once, and 0x02 by 8 on each
// later tick, so gradual speeds end at 0xDF.
void Channel::portamento_up(bool on_row) {
    const int m = porta_up_param;
    if ((m & 0xF0) == 0xE0) {
        if (on_row) set_period(period - (m & 0xF));
    } else if ((m & 0xF0) == 0xF0) {
        if (on_row) set_period(period - 4 * (m & 0xF));
    } else if (!on_row) {
        set_period(period - 4 * m);
    }
}

void Channel::portamento_down(bool on_row) {
    const int m = porta_down_param;
    if ((m & 0xF0) == 0xE0) {
        if (on_row) set_period(period + (m & 0xF));
    } else if ((m & 0xF0) == 0xF0) {
        if (on_row) set_period(period + 4 * (m & 0xF));
    } else if (!on_row) {
        set_period(period + 4 * m);
    }
}

// Stops exactly at the target: from 1000 towards 990 at parameter 4 the step of 16 is cut short at
// 990, and further calls change nothing.
void Channel::tone_portamento() {
    const int speed = 4 * portamento_param;
    if (porta_period < period) {
        set_period(std::max(period - speed, porta_period));
    } else if (porta_period > period) {
        set_period(std::min(period + speed, porta_period));
    }
}

// Adds to the offset, so a vibrato in the volume column and one in the effect add up. Shift 5
// swings by about 119 period units at depth 15, shift 7 by a quarter of that.
void Channel::vibrato(int shift) {
    vibrato_add += (waveform(phase_of(vibrato_tick, vibrato_speed), vibrato_wave) * vibrato_depth) >> shift;
}

void Channel::tremolo() {
    tremolo_add += (waveform(phase_of(tremolo_tick, tremolo_speed), tremolo_wave) * tremolo_depth) >> 6;
}

// Parameter 0x21 sounds for 3 ticks and mutes for 2. The count runs from the note's trigger, so it
// carries on across rows.
void Channel::tremor() {
    const int on = (retrig_param >> 4) + 1;
    const int cycle = on + (retrig_param & 0xF) + 1;
    // An offset of -64 cancels even full volume, while the stored volume stays for the ticks that
    // sound again.
    if (trigger_tick % cycle >= on) tremolo_add = -64;
}

void Channel::auto_vibrato() {
    const int sweep = instrument->vibrato_sweep & 0xFF;
    int depth = instrument->vibrato_depth & 0xF;
    const int rate = instrument->vibrato_rate & 0x3F;
    // Depth 8 with sweep 16 is 2 at tick 4. A sweep of 0 fails the test, which also avoids
    // dividing by zero.
    if (trigger_tick < sweep) depth = depth * trigger_tick / sweep;
    vibrato_add += (waveform(phase_of(trigger_tick, rate), 0) * depth) >> 9;
}

void Channel::retrig_volume_slide() {
    const int y = retrig_param & 0xF;
    // Counted from the note's trigger: with y = 3 the sample restarts on ticks 3, 6, 9 and so on,
    // whatever the row. A y of 0 turns it off.
    if (y == 0 || trigger_tick % y != 0) return;
    set_sample_index(0);
    const int v = volume;
    // The high nibble changes the volume at each restart, within 0..64 through set_volume; 0 and 8
    // leave it as it is.
    switch (retrig_param >> 4) {
        case 1: set_volume(v - 1); break;
        case 2: set_volume(v - 2); break;
        case 3: set_volume(v - 4); break;
        case 4: set_volume(v - 8); break;
        case 5: set_volume(v - 16); break;
        case 6: set_volume(v * 2 / 3); break;
        case 7: set_volume(v / 2); break;
        case 9: set_volume(v + 1); break;
        case 10: set_volume(v + 2); break;
        case 11: set_volume(v + 4); break;
        case 12: set_volume(v + 8); break;
        case 13: set_volume(v + 16); break;
        case 14: set_volume(v * 3 / 2); break;
        case 15: set_volume(v * 2); break;
        default: break;
    }
}

void Channel::arpeggio(int param) {
    // Parameter 0x47 cycles through +0, +4 and +7 semitones; the first needs no case because
    // key_add was just cleared.
    switch (effect_tick % 3) {
        case 1: key_add = param >> 4; break;
        case 2: key_add = param & 0xF; break;
        default: break;
    }
}

int Channel::waveform(int phase, int wave) {
    const bool second_half = (phase & 32) != 0;
    switch (wave & 3) {
        case 0: {
            const int v = sine_table[static_cast<std::size_t>(phase & 31)];
            return second_half ? -v : v;
        }
        // Climbs from 0 to 248, jumps to -255 and climbs to -7.
        case 1: return 8 * (phase & 31) - (second_half ? 255 : 0);
        case 2: return second_half ? -255 : 255;
        default: {
            // Gives -255..256 and ignores the phase. Each call moves the seed on; its 24-bit mask
            // keeps the next product within 32 bits.
            const int v = (random_seed >> 15) - 255;
            random_seed = (random_seed * 65 + 17) & 0xFFFFFF;
            return v;
        }
    }
}

int Channel::key_to_period(int key) const {
    // The note's height in octaves; widened because a hostile transpose can be any 32-bit value.
    const int64_t octaves = (static_cast<int64_t>(key) * FP_ONE + 12 * static_cast<int64_t>(sample->transpose)) / 12;
    // Linear periods have 768 units to the octave, 64 to the semitone: key 49 without transpose
    // gives 7744 - 3136 = 4608.
    if (linear_periods) return saturate(7744 - ((octaves * 768) >> FP_SHIFT));
    // The shift by 14 leaves twice the period, so that the next line can round to the nearest
    // whole value.
    const int v = LogTable::raise_2(saturate(LOG_2_29024 - octaves)) >> 14;
    return (v >> 1) + (v & 1);
}

void Channel::calculate_amplitude() {
    // Without an active envelope the key is a plain switch between full level and silence.
    int envelope = key_on ? 64 : 0;
    if (instrument->volume_envelope_active)
        envelope = instrument->get_volume_envelope().calculate_ampl(volume_envelope_tick);
    const int v = std::clamp(volume + tremolo_add, 0, 64);
    // 64-bit: the factors are each at most full scale for songs the loader accepts, but the
    // product chain is cheap to widen once per tick.
    int64_t a = v * 512;
    // Full volume enters as 64 * 512 = 32768, and each factor at its own full scale leaves it
    // unchanged. Volume 32 with global volume 32 gives 16384, then 8192.
    a = (a * envelope) >> 6;
    a = (a * fade_out_volume) >> FP_SHIFT;
    a = (a * *global_volume) >> 6;
    a = (a * module->channel_gain) >> FP_SHIFT;
    // Worked out afresh each time, so a retriggered sample is heard again.
    silent = sample->has_finished(sample_idx);
    if (a <= 0) {
        silent = true;
        // The old gains may stay, since resample does nothing while silent is set.
        return;
    }
    int pan_envelope = 32;
    if (instrument->panning_envelope_active)
        pan_envelope = instrument->get_panning_envelope().calculate_ampl(panning_envelope_tick);
    int64_t q = (panning & 255) * 128;
    // The distance to the nearer side limits the envelope's swing. At panning 64, q is 8192: an
    // envelope value of 0 moves it to 0 and 64 moves it to 16384, the centre.
    const int64_t room = std::min<int64_t>(q, FP_ONE - q);
    q += (room * (pan_envelope - 32)) >> 5;
    left_gain = saturate((a * (FP_ONE - q)) >> FP_SHIFT);
    right_gain = saturate((a * q) >> FP_SHIFT);
}

void Channel::calculate_frequency() {
    // Vibrato can push the period out of range, and log_2 needs a positive argument.
    const int64_t q = std::clamp(static_cast<int64_t>(period) + vibrato_add, int64_t{32}, int64_t{32768});
    int64_t f;
    if (linear_periods) {
        // Period 4608 plays at 8363 Hz, and 768 units less doubles it.
        f = (3 * static_cast<int64_t>(LOG_2_8363) + (4608 - q) * 128) / 3;
    } else {
        // The frequency is 8363 * 1712 / period, so halving the period goes up an octave.
        f = static_cast<int64_t>(LOG_2_8363) + LOG_2_1712 - LogTable::log_2(static_cast<int>(q));
    }
    f = (12 * f + static_cast<int64_t>(key_add) * FP_ONE) / 12;
    // Subtracting the rate's logarithm divides by it: 8363 Hz at 44100 Hz gives a step of about
    // 6214, where 32768 would be one sample frame per output frame.
    step = LogTable::raise_2(saturate(f - log_2_sampling_rate));
}

void Channel::update_sample_idx(int frames) {
    // 64-bit: step times a tick's frames exceeds 32 bits for the highest notes.
    const int64_t advanced = sample_frac + static_cast<int64_t>(step) * frames;
    // Step 49152 over 3 frames moves on by 4 and leaves a fraction of 16384. A loop is not folded
    // here; resample_linear does that.
    sample_idx += advanced >> FP_SHIFT;
    sample_frac = static_cast<int>(advanced & FP_MASK);
}

// Reads from the stored position on each call, so a second call without update_sample_idx in
// between would repeat the same frames.
void Channel::resample(int* mix_buffer, int offset, int count, int /*quality: only linear exists*/) const {
    if (silent) return;
    sample->resample_linear(sample_idx, sample_frac, step, left_gain, right_gain, mix_buffer, offset, count);
}

void Channel::set_panning(int value) { panning = std::clamp(value, 0, 255); }
void Channel::set_volume(int value) { volume = std::clamp(value, 0, 64); }
void Channel::set_period(int64_t value) { period = static_cast<int>(std::clamp<int64_t>(value, 32, 32768)); }
// Writes to the cell given to the constructor, so whoever else reads that cell sees the change.
void Channel::set_global_volume(int value) { *global_volume = std::clamp(value, 0, 64); }
void Channel::set_sample_index(int64_t position) {
    sample_idx = std::max<int64_t>(position, 0);
    sample_frac = 0;
}
void Channel::set_envelope_tick(int tick) { volume_envelope_tick = panning_envelope_tick = tick; }
void Channel::set_vibrato_speed(int value) { vibrato_speed = keep_or(vibrato_speed, value); }
void Channel::set_vibrato_depth(int value) { vibrato_depth = keep_or(vibrato_depth, value); }
void Channel::set_tremolo_speed(int value) { tremolo_speed = keep_or(tremolo_speed, value); }
void Channel::set_tremolo_depth(int value) { tremolo_depth = keep_or(tremolo_depth, value); }

}  // namespace fallingblocks::modplayer
