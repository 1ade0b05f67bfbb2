/*
 * Converts one parsed XM module into a song plus its samples and instruments, which join the
 * container's shared pools. The song refers to its instruments by name, and they to their samples,
 * with names built from the prefix and the position. Pattern cells keep their values; each is only
 * tested against a table of rules for effects that sound different here. Hits are merged by their
 * text into a count and a first place, and the same table supplies the help lines.
 */
#include "xm2vq/xm_convert.hpp"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace fallingblocks::songtools {
namespace {

constexpr int EFFECT_EXTENDED = 14;
constexpr int EFFECT_OFFSET = 9;
constexpr int EFFECT_ENVELOPE_POSITION = 21;
constexpr int EFFECT_PANNING_SLIDE = 25;
constexpr int EFFECT_EXTRA_FINE_PORTA = 33;
constexpr int LAST_XM_EFFECT = 35;

// The text is shown to the user and is also the key by which note_difference counts, so two rules
// with the same text would be merged.
struct CellRule {
    const char* what;
    std::function<bool(const Cell&)> applies;
};

// Built once, on first use. The rules are independent of each other, so one cell may match
// several: volume column 0xF1 together with effect 9 and parameter 0 counts for two.
const std::vector<CellRule>& cell_rules() {
    static const std::vector<CellRule> rules = {
        {"volume-column tone portamento Fx slides at speed x here, at 16 times x in XM",
         [](const Cell& c) { return c.volume > 0xF0; }},
        {"panning slide Pxy moves right by y and left by x, the reverse of XM",
         [](const Cell& c) { return c.effect == EFFECT_PANNING_SLIDE && c.param != 0; }},
        {"X0y plays as an arpeggio up to y semitones; Xxy with x above 2 does nothing",
         [](const Cell& c) { return c.effect == EFFECT_EXTRA_FINE_PORTA && (c.param >> 4) != 1 && (c.param >> 4) != 2; }},
        {"E0x (filter), E3x (glissando), E5x (finetune), E8x and EFx do nothing",
         [](const Cell& c) {
             // The high half of the parameter picks the extended command: 0x53 gives 5, with 3 as
             // its value.
             const int x = c.param >> 4;
             return c.effect == EFFECT_EXTENDED && (x == 0 || x == 3 || x == 5 || x == 8 || x == 15);
         }},
        {"900 restarts the sample from its start; XM repeats the last offset",
         [](const Cell& c) { return c.effect == EFFECT_OFFSET && c.param == 0; }},
        {"EA0 and EB0 do nothing; XM repeats the last fine volume slide",
         [](const Cell& c) { return c.effect == EFFECT_EXTENDED && (c.param == 0xA0 || c.param == 0xB0); }},
        {"EBF raises the volume by 15, as EAF does; XM lowers it by 15",
         [](const Cell& c) { return c.effect == EFFECT_EXTENDED && c.param == 0xBF; }},
        {"Lxx sets the position of the panning envelope as well as the volume envelope's",
         [](const Cell& c) { return c.effect == EFFECT_ENVELOPE_POSITION; }},
        {"effect numbers above 35 are not XM's: 36 is a fine vibrato, 37 sets the speed, others do nothing",
         [](const Cell& c) { return c.effect > LAST_XM_EFFECT; }},
    };
    return rules;
}

// The most rows an XM pattern can have; the sequencer's breaks and loops assume no more.
constexpr int MAX_PATTERN_ROWS = 256;

std::string where(int pattern, int row, int channel) {
    return "pattern " + std::to_string(pattern) + " row " + std::to_string(row) + " channel " + std::to_string(channel);
}

// The place is stored only when a text is new, so callers must report in song order for first_at
// to be the first occurrence.
void note_difference(std::vector<Difference>& found, const std::string& what, const std::string& at) {
    for (Difference& d : found) {
        if (d.what == what) {
            ++d.count;
            return;
        }
    }
    found.push_back({what, 1, at});
}

VqEnvelope convert_envelope(const XmEnvelope& e) {
    // The values are matched by position, so their order must follow the fields of VqEnvelope.
    // Swapped flags or loop points would still compile.
    return {e.points, e.sustain, e.loop_start, e.loop_end, e.on, e.sustain_on, e.loop_on};
}

// Relative note and finetune (1/128 semitone) as one offset in 1/32768 of an octave.
int32_t transpose_of(const XmSample& s) {
    // An octave is 12 * 128 = 1536 finetune steps. A relative note of 12 gives 32768, one octave
    // up; a finetune of 1 gives 21.33, rounded to 21.
    return static_cast<int32_t>(std::lround((s.relative_note * 128.0 + s.finetune) * 32768.0 / 1536.0));
}

VqSample convert_sample(const XmSample& s, const std::string& name) {
    VqSample out;
    out.name = name;
    out.volume = s.volume;
    out.panning_given = true;  // an XM note always takes its sample's panning
    out.panning = s.panning;
    out.transpose = transpose_of(s);
    out.loop_start = s.loop_start;
    // VqSample has no separate switch for looping, so a length of 0 is what marks an unlooped
    // sample.
    out.loop_length = s.loop == XmLoop::none ? 0 : s.loop_length;
    out.ping_pong = s.loop == XmLoop::ping_pong;
    if (s.sixteen_bit) {
        set_points_16(out, s.points);
    } else {
        std::vector<int8_t> high;
        // The reader stored 8-bit points times 256, so the shift gives back the exact value: -3
        // was kept as -768 and becomes -3 again.
        for (const int16_t p : s.points) high.push_back(static_cast<int8_t>(p >> 8));
        set_points_8(out, high);
    }
    return out;
}

void check_instrument(const XmInstrument& ins, int number, std::vector<Difference>& found) {
    const std::string at = "instrument " + std::to_string(number);
    if (ins.vibrato_type != 0 && ins.vibrato_depth != 0)
        note_difference(found, "auto-vibrato always uses the sine; XM follows the instrument's waveform", at);
    for (const uint8_t k : ins.keymap) {
        // Map entries count samples from 0, so with two samples an entry of 2 is already missing.
        // An instrument without samples is left out, as its entries of 0 would all match.
        if (!ins.samples.empty() && k >= ins.samples.size()) {
            note_difference(found, "keys mapped to a missing sample play the instrument's first sample", at);
            // Reported once for each instrument, however many keys are affected.
            break;
        }
    }
}

}  // namespace

// The last three texts are not in the cell rules and are repeated word for word where they are
// reported, so both places must change together.
const std::vector<std::string>& known_differences() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        for (const CellRule& rule : cell_rules()) out.emplace_back(rule.what);
        out.emplace_back("auto-vibrato always uses the sine; XM follows the instrument's waveform");
        out.emplace_back("keys mapped to a missing sample play the instrument's first sample");
        out.emplace_back("the restart position is kept but every song loops to order 0");
        return out;
    }();
    return lines;
}

std::vector<Difference> add_xm_song(VqContainer& container, const XmModule& xm, const std::string& prefix) {
    std::vector<Difference> found;
    VqSong song;
    song.linear_periods = xm.linear_periods;
    song.restart_order = xm.restart;
    song.speed = xm.speed;
    song.tempo = xm.tempo;
    song.channels = xm.channels;
    song.orders = xm.orders;
    if (xm.restart != 0) note_difference(found, "the restart position is kept but every song loops to order 0", "the header");

    // Instruments without samples are added too. Cells name instruments by number, counted from 1,
    // so leaving one out would shift all later ones.
    for (std::size_t i = 0; i < xm.instruments.size(); ++i) {
        const XmInstrument& ins = xm.instruments[i];
        const std::string name = prefix + "i" + std::to_string(i + 1);
        check_instrument(ins, static_cast<int>(i + 1), found);
        VqInstrument out;
        out.name = name;
        out.key_map = ins.keymap;
        out.volume_envelope = convert_envelope(ins.volume_envelope);
        out.panning_envelope = convert_envelope(ins.panning_envelope);
        out.vibrato_type = ins.vibrato_type;
        out.vibrato_sweep = ins.vibrato_sweep;
        out.vibrato_depth = ins.vibrato_depth;
        out.vibrato_rate = ins.vibrato_rate;
        out.fade_out = ins.fadeout;
        for (std::size_t s = 0; s < ins.samples.size(); ++s) {
            const std::string sample_name = name + "s" + std::to_string(s + 1);
            container.samples.push_back(convert_sample(ins.samples[s], sample_name));
            // Names are added in the file's order because the key map picks a sample by its
            // position in this list.
            out.sample_names.push_back(sample_name);
        }
        container.instruments.push_back(std::move(out));
        song.instrument_names.push_back(name);
    }

    for (std::size_t p = 0; p < xm.patterns.size(); ++p) {
        const XmPattern& pattern = xm.patterns[p];
        // The song's samples and instruments are already in the container at this point, so after
        // this exception the caller must drop the whole container.
        if (pattern.rows > MAX_PATTERN_ROWS)
            throw std::runtime_error("pattern " + std::to_string(p) + " has " + std::to_string(pattern.rows) +
                                     " rows; a pattern holds at most " + std::to_string(MAX_PATTERN_ROWS));
        // Cells lie row by row, so the index gives both places, counted from 0: with 4 channels,
        // cell 9 is row 2, channel 1.
        for (std::size_t c = 0; c < pattern.cells.size(); ++c) {
            for (const CellRule& rule : cell_rules()) {
                if (rule.applies(pattern.cells[c]))
                    note_difference(found, rule.what,
                                    where(static_cast<int>(p), static_cast<int>(c) / xm.channels,
                                          static_cast<int>(c) % xm.channels));
            }
        }
        song.patterns.push_back({pattern.rows, pack_cells(pattern.cells)});
    }
    container.songs.push_back(std::move(song));
    return found;
}

}  // namespace fallingblocks::songtools
