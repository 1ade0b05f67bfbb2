#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fallingblocks::modplayer::bench {

// One song as an XM file (for the reference players) and as this player's container.
struct BenchSong {
    std::string name;
    std::vector<uint8_t> xm;
    std::vector<uint8_t> container;
};

// A busy song on the given number of channels, every channel playing tones or drums on every
// other row, with an effect on every note (vibrato, portamento, tone portamento, volume slides,
// arpeggio, retrigger), the volume column in use, and looped samples far longer than a core's
// cache, so the mixer reads memory the way a real song's does.
BenchSong make_bench_song(int channels);

// A song composed from one of the game's score files.
BenchSong make_score_song(const std::string& score_path);

}  // namespace fallingblocks::modplayer::bench
