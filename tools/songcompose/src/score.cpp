/*
 * Reads a text score line by line and grows a single module as it goes, so a name has to be
 * defined above the line that uses it. Each line loses its comment, is split into words and is
 * dispatched on the first one; a leading digit marks notes for that channel. Notes pass through a
 * recursive placer, which handles holds and repeated groups, into the cells of the newest pattern.
 * Name tables turn instrument and pattern names into module numbers, and a row counter per channel
 * lets a channel carry on over several lines.
 */
#include "songcompose/score.hpp"

#include "songcompose/synth.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fallingblocks::songtools {
namespace {

constexpr int KEY_OFF = 97;
// Keys count from 1, so C-4 is 4 * 12 + 1 = 49, the same key parse_note gives for "C4".
constexpr int KEY_C4 = 49;
// Added to a volume to make a set-volume entry of the volume column: 0 is stored as 0x10 and 64 as
// 0x50.
constexpr int VOLUME_COLUMN_SET = 0x10;

// An empty text gives no parts and a trailing separator adds none, so "volume=" fails at the
// caller's at(0) instead of reading as zero.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole text must be digits of the base, with an optional minus sign: "12x", "+3", an empty
// text and a value too large for int all throw.
int number(const std::string& text, int base = 10) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) throw std::invalid_argument("\"" + text + "\" is no number");
    return value;
}

// A comment runs from a "#" that starts a word; inside a word "#" raises a note.
std::size_t comment_start(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return i;
    return std::string::npos;
}

class Composer {
public:
    XmModule run(std::string_view score) {
        std::istringstream in{std::string(score)};
        std::string line;
        for (int number_of_line = 1; std::getline(in, line); ++number_of_line) {
            try {
                // Without a comment the position is npos, and substr then keeps the whole line.
                line = line.substr(0, comment_start(line));
                const std::vector<std::string> w = words(line);
                if (!w.empty()) statement(w);
            } catch (const std::exception& e) {
                // Statements throw without knowing their line; it is added here. This also covers
                // a missing word, which at() reports as an exception. The first error ends the
                // run.
                throw std::runtime_error("score line " + std::to_string(number_of_line) + ": " + e.what());
            }
        }
        if (song.orders.empty()) throw std::runtime_error("score has no order line");
        return song;
    }

private:
    void statement(const std::vector<std::string>& w) {
        const std::string& key = w[0];
        if (key == "name") song.name = w.at(1);
        else if (key == "tempo") song.tempo = number(w.at(1));
        else if (key == "speed") song.speed = number(w.at(1));
        else if (key == "channels") song.channels = number(w.at(1));
        else if (key == "rows") default_rows = number(w.at(1));
        else if (key == "amiga") song.linear_periods = false;
        else if (key == "instrument") instrument(w);
        else if (key == "pattern") pattern(w);
        else if (key == "order") order(w);
        else if (std::isdigit(static_cast<unsigned char>(key[0]))) track(w);
        else throw std::invalid_argument("unknown statement \"" + key + "\"");
    }

    void instrument(const std::vector<std::string>& w) {
        const std::string& name = w.at(1);
        const SynthSample synth = synthesise(w.at(2));
        XmInstrument ins;
        ins.name = name;
        XmSample sample;
        sample.name = w.at(2);
        sample.points = synth.points;
        sample.relative_note = synth.relative_note;
        if (synth.looped) {
            sample.loop = XmLoop::forward;
            // The loop covers every point of the sample, which works because a looped wave is
            // exactly one cycle.
            sample.loop_length = static_cast<int>(synth.points.size());
        }
        for (std::size_t i = 3; i < w.size(); ++i) {
            const auto eq = w[i].find('=');
            if (eq == std::string::npos) throw std::invalid_argument("\"" + w[i] + "\" is no key=value");
            const std::string k = w[i].substr(0, eq);
            const std::vector<std::string> v = split(w[i].substr(eq + 1), ',');
            if (k == "volume") sample.volume = number(v.at(0));
            else if (k == "pan") sample.panning = number(v.at(0));
            else if (k == "tune") sample.relative_note += number(v.at(0));
            else if (k == "fadeout") ins.fadeout = number(v.at(0));
            else if (k == "sustain") {
                // In XM, sustain and loop settings are indexes into the list of envelope points,
                // counted from 0, not times.
                ins.volume_envelope.sustain = number(v.at(0));
                ins.volume_envelope.sustain_on = true;
            } else if (k == "loop") {
                ins.volume_envelope.loop_start = number(v.at(0));
                ins.volume_envelope.loop_end = number(v.at(1));
                ins.volume_envelope.loop_on = true;
            } else if (k == "vibrato") {
                ins.vibrato_sweep = number(v.at(0));
                ins.vibrato_depth = number(v.at(1));
                ins.vibrato_rate = number(v.at(2));
            } else if (k == "env") {
                for (const std::string& point : v) {
                    const std::vector<std::string> tv = split(point, ':');
                    ins.volume_envelope.points.emplace_back(number(tv.at(0)), number(tv.at(1)));
                }
                ins.volume_envelope.on = true;
            } else {
                throw std::invalid_argument("unknown instrument setting \"" + k + "\"");
            }
        }
        ins.samples.push_back(std::move(sample));
        song.instruments.push_back(std::move(ins));
        // Taken after the push, so instrument numbers start at 1; in an XM cell, 0 means no
        // instrument. Reusing a name adds another instrument and points later lines at it, while
        // cells already written keep the old number.
        instruments[name] = static_cast<int>(song.instruments.size());
    }

    void pattern(const std::vector<std::string>& w) {
        XmPattern p;
        p.rows = w.size() > 2 ? number(w[2]) : default_rows;
        // One cell per channel for each row, row after row. The channel count used here must still
        // hold when put computes a cell's index, so "channels" belongs above the first pattern.
        p.cells.resize(static_cast<std::size_t>(p.rows * song.channels));
        song.patterns.push_back(std::move(p));
        // Pattern numbers start at 0, unlike instrument numbers.
        patterns[w.at(1)] = static_cast<int>(song.patterns.size() - 1);
        // Every channel starts again at row 0 in the new pattern.
        next_row.clear();
    }

    // Further order lines append to the list. Only patterns defined above the line are found.
    void order(const std::vector<std::string>& w) {
        for (std::size_t i = 1; i < w.size(); ++i) {
            const auto found = patterns.find(w[i]);
            if (found == patterns.end()) throw std::invalid_argument("no pattern \"" + w[i] + "\"");
            song.orders.push_back(static_cast<uint8_t>(found->second));
        }
    }

    void track(const std::vector<std::string>& w) {
        if (song.patterns.empty()) throw std::invalid_argument("a track before any pattern");
        const int channel = number(w[0]);
        if (channel < 0 || channel >= song.channels) throw std::invalid_argument("no channel " + w[0]);
        const int ins = instrument_number(w.at(1));
        std::vector<std::string> tokens(w.begin() + 2, w.end());
        std::size_t at = 0;
        // A reference into the map, starting at 0 for a channel not yet used in this pattern.
        // place advances it, so after "0 lead C5*4" a second line for channel 0 starts at row 4.
        int& row = next_row[channel];
        place(tokens, at, channel, ins, row, false);
    }

    int instrument_number(const std::string& name) const {
        const auto found = instruments.find(name);
        if (found == instruments.end()) throw std::invalid_argument("no instrument \"" + name + "\"");
        return found->second;
    }

    // Places tokens from `at` until the end or the closing bracket of a group.
    void place(const std::vector<std::string>& tokens, std::size_t& at, int channel, int ins, int& row, bool in_group) {
        while (at < tokens.size()) {
            const std::string token = tokens[at++];
            if (token == "[") {
                const std::size_t start = at;
                std::size_t end = start;
                int times = 0;
                // The repeat count stands at the closing bracket, so it is known only once the
                // first pass has placed the group. "[ C5 . ]*2" from row 0 fills rows 0 and 1,
                // reads the 2, goes back to the start and fills rows 2 and 3. A group is therefore
                // placed at least once, even with "]*0". Groups nest through the recursion.
                for (int pass = 0; pass == 0 || pass < times; ++pass) {
                    at = start;
                    place(tokens, at, channel, ins, row, true);
                    end = at;
                    // The inner call returns with its position just past the bracket, so the
                    // bracket is the token before it.
                    times = repeat_count(tokens[end - 1]);
                }
                at = end;
            } else if (token.starts_with("]")) {
                if (!in_group) throw std::invalid_argument("\"]\" without \"[\"");
                return;
            } else {
                const auto star = token.find('*');
                const int hold = star == std::string::npos ? 1 : number(token.substr(star + 1));
                // Only the first row of a hold is written; the others are skipped and stay as they
                // are. "C5*4" at row 3 writes row 3 and moves on to row 7. The row is checked when
                // a token is written, so a hold may reach past the end of the pattern if nothing
                // follows it.
                put(token.substr(0, star), channel, ins, row);
                row += hold;
            }
        }
        if (in_group) throw std::invalid_argument("\"[\" without \"]\"");
    }

    // "]*3" gives 3 and a bare "]" gives 1.
    static int repeat_count(const std::string& closing) {
        return closing.size() > 2 && closing[1] == '*' ? number(closing.substr(2)) : 1;
    }

    // Writes one token into one cell: first the key, then any suffixes in the order they stand.
    // For "F#3@bass!A0F" the key is 43, the instrument becomes that of "bass", the effect is 10
    // and its parameter 15.
    void put(const std::string& token, int channel, int ins, int row) {
        XmPattern& p = song.patterns.back();
        if (row >= p.rows) throw std::invalid_argument("channel " + std::to_string(channel) + " runs past row " + std::to_string(p.rows - 1));
        Cell& cell = p.cells[static_cast<std::size_t>(row * song.channels + channel)];
        std::size_t i = 0;
        // A "." sets neither key nor instrument, but its suffixes still apply, so ".v20" changes
        // just the volume.
        if (token[0] == '.') {
            i = 1;
        } else if (token[0] == '^') {
            cell.key = KEY_OFF;
            i = 1;
        } else if (token[0] == 'x') {
            cell.key = KEY_C4;
            cell.instrument = static_cast<uint8_t>(ins);
            i = 1;
        } else {
            cell.key = static_cast<uint8_t>(parse_note(token, i));
            cell.instrument = static_cast<uint8_t>(ins);
        }
        while (i < token.size()) {
            const char kind = token[i++];
            // A suffix value ends at the next "@", "v" or "!", or at the end of the token.
            const std::size_t end = token.find_first_of("@v!", i);
            const std::string value = token.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? token.size() : end;
            if (kind == '@') {
                cell.instrument = static_cast<uint8_t>(instrument_number(value));
            } else if (kind == 'v') {
                // Volumes outside 0 to 64 are clamped rather than refused: v32 is stored as 0x30,
                // and v80 as 0x50 like v64.
                cell.volume = static_cast<uint8_t>(VOLUME_COLUMN_SET + std::clamp(number(value), 0, 64));
            } else if (kind == '!' && value.size() == 3) {
                // Effects go beyond F, so the letter is read in base 36: A is 10 and G is 16. The
                // parameter is plain hexadecimal.
                cell.effect = static_cast<uint8_t>(number(value.substr(0, 1), 36));
                cell.param = static_cast<uint8_t>(number(value.substr(1), 16));
            } else {
                throw std::invalid_argument("bad token \"" + token + "\"");
            }
        }
    }

    // Leaves `i` just past the octave digit, where put looks for suffixes. The octave is a single
    // digit, so the second 5 of "C55" is taken for a suffix and refused as a bad token.
    static int parse_note(const std::string& token, std::size_t& i) {
        static const std::map<char, int> names = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
        const auto found = names.find(token[0]);
        if (found == names.end() || token.size() < 2) throw std::invalid_argument("bad note \"" + token + "\"");
        int semitone = found->second;
        i = 1;
        if (token[i] == '#') semitone += 1, ++i;
        else if (token[i] == 'b') semitone -= 1, ++i;
        if (i >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i]))) throw std::invalid_argument("bad note \"" + token + "\"");
        const int octave = token[i++] - '0';
        // The + 1 keeps 0 free for an empty cell. Bb2 gives 2 * 12 + 10 + 1 = 35. The range runs
        // from C0, key 1, to B7, key 96; Cb4 comes out as 48, the same key as B3.
        const int key = octave * 12 + semitone + 1;
        if (key < 1 || key > 96) throw std::invalid_argument("note \"" + token + "\" out of range");
        return key;
    }

    XmModule song;
    int default_rows = 64;
    std::map<std::string, int> instruments;
    std::map<std::string, int> patterns;
    // The next free row of each channel in the newest pattern.
    std::map<int, int> next_row;
};

}  // namespace

XmModule compose(std::string_view score) { return Composer().run(score); }

}  // namespace fallingblocks::songtools
