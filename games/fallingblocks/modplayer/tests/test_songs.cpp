/*
 * Makes the XM songs used by the player's tests and turns them into containers. timing_song
 * composes a text score and then swaps in waveforms computed here with integers; pitch_song builds
 * its module directly, one pattern for each key. Either result can be passed to container_of,
 * which converts it, fills in durations and writes the bytes.
 */
#include "test_songs.hpp"

#include <songcompose/score.hpp>
#include <xm2vq/song_duration.hpp>
#include <xm2vq/xm_convert.hpp>

namespace fallingblocks::modplayer::testing {
namespace {

// Rises from -16000 by 1000 a point to 16000 at point 32, then falls to -15000 at point 63, so the
// loop joins its start without a jump.
std::vector<int16_t> triangle_cycle() {
    std::vector<int16_t> points;
    for (int i = 0; i < 64; ++i) points.push_back(static_cast<int16_t>(i < 32 ? -16000 + 1000 * i : 48000 - 1000 * i));
    return points;
}

std::vector<int16_t> square_cycle() {
    std::vector<int16_t> points;
    for (int i = 0; i < 64; ++i) points.push_back(static_cast<int16_t>(i < 32 ? 9000 : -9000));
    return points;
}

// Noise between -8192 and 8191 under a linear fade to almost nothing. The fixed seed and wrapping
// unsigned arithmetic give the same points on each run.
std::vector<int16_t> noise_hit() {
    std::vector<int16_t> points;
    uint32_t state = 1;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1664525u + 1013904223u;
        points.push_back(static_cast<int16_t>(static_cast<int>((state >> 16) & 0x3FFF) - 8192) * (3000 - i) / 3000);
    }
    return points;
}

// A 64-point cycle at 8363 Hz is C-3; twelve semitones bring it to C-4.
void set_cycle(songtools::XmSample& sample, std::vector<int16_t> points) {
    // The loop length below is fixed, so points must hold a full 64.
    sample.points = std::move(points);
    sample.loop = songtools::XmLoop::forward;
    sample.loop_start = 0;
    sample.loop_length = 64;
    sample.relative_note = 12;
}

// The order of the instrument lines matters: timing_song replaces samples by index, 0 for tone, 1
// for lead and 2 for hit. In pattern jump, B05 on row 8 goes to order 5, last, passing over
// skipped at order 4.
constexpr const char* TIMING_SCORE = R"(
tempo 125
speed 6
channels 3
rows 16
instrument tone triangle volume=48 env=0:64,8:40,30:32 sustain=1 fadeout=2000
instrument lead square volume=40 pan=90
instrument hit hat volume=44 pan=200

pattern plain
0 tone C4*4 E4!420*4 G4*4 C5*4
1 lead .*8 .!F03 A4 B4!1F2 C5!2E1 .*4
2 hit [ x*4 ]*4

pattern tempo
0 tone C4!037*4 .!037*4 ^*4 G4!A04*4
1 lead .!F96 .*3 E5!310 .!300 .*4 .!EE2 . . . . .
2 hit x . x . x@tone x!ED2 x x . . . . . . . .

pattern loop
0 tone C4*4 .!E60 D4 E4 F4!E62 G4*4 A4 .*2 .!D04
1 lead F4!F7D*16
2 hit [ x*2 ]*8

pattern jump
0 tone B4*8 C5!B05 .*7
1 lead .!F06 .*15

pattern skipped
0 tone C6*16

pattern last
0 tone C4!EA4 .!EB2 .*2 A3!0C3*4 ^*8
2 hit x*16

order plain tempo loop jump skipped last
)";

}  // namespace

songtools::XmModule timing_song() {
    songtools::XmModule song = songtools::compose(TIMING_SCORE);
    set_cycle(song.instruments[0].samples[0], triangle_cycle());
    set_cycle(song.instruments[1].samples[0], square_cycle());
    songtools::XmSample& hit = song.instruments[2].samples[0];
    hit.points = noise_hit();
    hit.relative_note = 0;
    return song;
}

songtools::XmModule pitch_song(bool linear_periods, const std::vector<int>& keys, int relative_note, int finetune) {
    songtools::XmModule song;
    song.linear_periods = linear_periods;
    song.channels = 1;
    songtools::XmInstrument ins;
    songtools::XmSample sample;
    set_cycle(sample, triangle_cycle());
    // Added to the 12 that set_cycle assigns, so this must come after it: a relative note of -12
    // ends at 0.
    sample.relative_note += relative_note;
    sample.finetune = finetune;
    ins.samples.push_back(sample);
    song.instruments.push_back(ins);
    for (const int key : keys) {
        songtools::XmPattern pattern;
        pattern.rows = 16;
        pattern.cells.resize(16);
        // The note sits on row 0 and the other 15 rows stay empty, which leaves it held for the
        // pattern.
        pattern.cells[0] = {static_cast<uint8_t>(key), 1, 0, 0, 0};
        // Taken before the pattern is added, so the size is the index the pattern is about to get.
        song.orders.push_back(static_cast<uint8_t>(song.patterns.size()));
        song.patterns.push_back(pattern);
    }
    return song;
}

std::vector<uint8_t> container_of(const songtools::XmModule& song) {
    songtools::VqContainer container;
    songtools::add_xm_song(container, song, "");
    // Durations are filled after the song is in the container and before it is written.
    songtools::fill_durations(container);
    return songtools::write_container(container);
}

}  // namespace fallingblocks::modplayer::testing
