#include "bench_songs.hpp"

#include <songcompose/score.hpp>
#include <xm2vq/song_duration.hpp>
#include <xm2vq/xm_convert.hpp>
#include <xm2vq/xm_module.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fallingblocks::modplayer::bench {
namespace {

const char* const INSTRUMENTS = R"(
instrument lead  square   volume=30 env=0:64,4:48,24:40 sustain=2 fadeout=1200 vibrato=16,3,24
instrument bass  saw      volume=30 env=0:64,5:44,20:36 sustain=2 fadeout=2600
instrument arp   pulse25  volume=24 env=0:64,3:34,9:30 sustain=2
instrument pad   organ    volume=24 env=0:0,12:44,40:36 sustain=2
instrument drum  snare    volume=30
)";

const char* const NAMES[] = {"lead", "bass", "arp", "pad", "drum"};
const char* const NOTES[] = {"C", "D", "E", "F", "G", "A", "B"};

// Effects in the score's notation, one per note, shifted per channel so that every channel
// meets every effect: vibrato, tone portamento, volume slide down and up, arpeggio, retrigger
// with a volume change, portamento up and down, vibrato with volume slide, fine volume slide.
const char* const EFFECTS[] = {"!448", "!310", "!A04", "!A30", "!037", "!R23",
                               "!104", "!204", "!622", "!EA2"};
constexpr int EFFECT_COUNT = sizeof(EFFECTS) / sizeof(EFFECTS[0]);

// Volume-column commands the score cannot write (slides, vibrato, panning slides) put on the
// rows between notes: 0x60 slide down, 0x70 slide up, 0xB0 vibrato, 0xD0/0xE0 panning slides.
constexpr uint8_t VOLUME_COLUMN_TICKS[] = {0x62, 0x73, 0xB4, 0xD2, 0xE2};

// One megabyte of 16-bit points per sample: a loop this long does not stay in a core's cache.
constexpr int LONG_SAMPLE_POINTS = 1 << 19;

// Channel c plays instrument c mod 5 on every other row, walking up a scale from its own start,
// every note with an effect and a volume.
std::string track(int channel, int pattern) {
    std::string line = std::to_string(channel) + " " + NAMES[channel % 5];
    for (int row = 0; row < 64; row += 2) {
        const int degree = (channel * 3 + pattern * 5 + row / 2) % 14;
        const int octave = 3 + degree / 7 + (channel % 5 == 0 ? 1 : 0);
        const int volume = 40 + (channel * 7 + row) % 24;
        line += std::string(" ") + NOTES[degree % 7] + std::to_string(octave) + "v" + std::to_string(volume) +
                EFFECTS[(channel + row / 2) % EFFECT_COUNT] + "*2";
    }
    return line + "\n";
}

// Stretches a one-cycle tone into a long loop of whole cycles at the same pitch, its timbre
// drifting between the cycle and its octave so the points differ all along.
void lengthen(songtools::XmSample& sample) {
    const std::vector<int16_t> cycle = sample.points;
    const auto period = cycle.size();
    if (period == 0 || sample.loop != songtools::XmLoop::forward) return;
    const std::size_t cycles = LONG_SAMPLE_POINTS / period;
    sample.points.resize(cycles * period);
    for (std::size_t i = 0; i < sample.points.size(); ++i) {
        const double mix = 0.5 + 0.5 * std::sin(static_cast<double>(i) * 6.283185307179586 / (7.0 * period * 31.0));
        const double v = (1.0 - mix) * cycle[i % period] + mix * cycle[(2 * i) % period];
        sample.points[i] = static_cast<int16_t>(std::lround(v));
    }
    sample.loop_start = 0;
    sample.loop_length = static_cast<int>(sample.points.size());
}

BenchSong pack(const std::string& name, const songtools::XmModule& song) {
    songtools::VqContainer container;
    songtools::add_xm_song(container, song, "");
    songtools::fill_durations(container);
    return {name, songtools::write_xm(song), songtools::write_container(container)};
}

}  // namespace

BenchSong make_bench_song(int channels) {
    std::string score = "tempo 140\nspeed 6\nchannels " + std::to_string(channels) + "\nrows 64\n" + INSTRUMENTS;
    for (int pattern = 0; pattern < 2; ++pattern) {
        score += "pattern p" + std::to_string(pattern) + "\n";
        for (int c = 0; c < channels; ++c) score += track(c, pattern);
    }
    score += "order p0 p1\n";
    songtools::XmModule song = songtools::compose(score);
    for (songtools::XmPattern& pattern : song.patterns) {
        for (std::size_t at = 0; at < pattern.cells.size(); ++at) {
            songtools::Cell& cell = pattern.cells[at];
            if (cell.key == 0 && cell.volume == 0)
                cell.volume = VOLUME_COLUMN_TICKS[at % (sizeof(VOLUME_COLUMN_TICKS) / sizeof(VOLUME_COLUMN_TICKS[0]))];
        }
    }
    for (songtools::XmInstrument& instrument : song.instruments)
        for (songtools::XmSample& sample : instrument.samples) lengthen(sample);
    return pack("effects/" + std::to_string(channels), song);
}

BenchSong make_score_song(const std::string& score_path) {
    std::ifstream in(score_path);
    if (!in) throw std::runtime_error("cannot read " + score_path);
    const std::string score{std::istreambuf_iterator<char>(in), {}};
    const auto slash = score_path.find_last_of('/');
    const auto dot = score_path.find_last_of('.');
    return pack("game/" + score_path.substr(slash + 1, dot - slash - 1), songtools::compose(score));
}

}  // namespace fallingblocks::modplayer::bench
