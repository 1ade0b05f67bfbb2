#include "test_songs.hpp"

#include <modplayer/vq_player.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace fallingblocks::modplayer {
namespace {

uint64_t fnv1a(const std::vector<float>& samples) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const float v : samples) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (bits >> shift) & 0xFF;
            hash *= 0x100000001b3ull;
        }
    }
    return hash;
}

// Any change to what the player produces for this song changes the hash; when a change is
// meant, listen to the new render (songrender) and take its hash.
TEST(GoldenRender, TimingSongRendersToItsKnownHash) {
    VQPlayer player(testing::container_of(testing::timing_song()));
    ASSERT_EQ(player.get_load_error(), "");
    player.play(0, 0);
    std::vector<float> out;
    while (out.size() < 2 * static_cast<std::size_t>(player.get_song_duration(0)) + 2 * 44100) player.processSound(out, false);
    EXPECT_EQ(out.size(), 2u * 8192 * 33);
    EXPECT_EQ(fnv1a(out), 0xa9e506496e488cb8ull);
}

}  // namespace
}  // namespace fallingblocks::modplayer
