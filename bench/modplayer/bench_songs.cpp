#include "bench_songs.hpp"

#include <songcompose/score.hpp>
#include <xm2vq/song_duration.hpp>
#include <xm2vq/xm_convert.hpp>
#include <xm2vq/xm_module.hpp>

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

// Channel c plays instrument c mod 5 on every other row, walking up a scale from its own start.
std::string track(int channel, int pattern) {
    std::string line = std::to_string(channel) + " " + NAMES[channel % 5];
    for (int row = 0; row < 64; row += 2) {
        const int degree = (channel * 3 + pattern * 5 + row / 2) % 14;
        const int octave = 3 + degree / 7 + (channel % 5 == 0 ? 1 : 0);
        line += std::string(" ") + NOTES[degree % 7] + std::to_string(octave) + "*2";
    }
    return line + "\n";
}

}  // namespace

BenchSong make_bench_song(int channels) {
    std::string score = "tempo 140\nspeed 6\nchannels " + std::to_string(channels) + "\nrows 64\n" + INSTRUMENTS;
    for (int pattern = 0; pattern < 2; ++pattern) {
        score += "pattern p" + std::to_string(pattern) + "\n";
        for (int c = 0; c < channels; ++c) score += track(c, pattern);
    }
    score += "order p0 p1\n";
    const songtools::XmModule song = songtools::compose(score);
    songtools::VqContainer container;
    songtools::add_xm_song(container, song, "");
    songtools::fill_durations(container);
    return {songtools::write_xm(song), songtools::write_container(container)};
}

}  // namespace fallingblocks::modplayer::bench
