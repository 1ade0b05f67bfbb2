#pragma once

#include <cstdint>
#include <vector>

namespace fallingblocks::modplayer::bench {

// A busy song on the given number of channels, every channel playing looped tones or drums on
// every other row, as an XM file and as this player's container.
struct BenchSong {
    std::vector<uint8_t> xm;
    std::vector<uint8_t> container;
};

BenchSong make_bench_song(int channels);

}  // namespace fallingblocks::modplayer::bench
