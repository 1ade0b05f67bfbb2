// Whole seeded games played by the headless script: through several levels
// to game over, the same game on every run. How much faster than real time
// they play is a goal of bench/fallingblocks_logic.
#include "autoplay.hpp"

#include "fallingblocks/logic/game_board.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace fallingblocks::testing {
namespace {

// The games these seeds play, as this build of the rules plays them: any
// change to a rule, a draw or the order of draws shows here.
struct Expected {
  std::int32_t seed;
  int levels, score;
  std::uint64_t digest;
};

TEST(Autoplay, ASeededGameRunsThroughLevelsToGameOver) {
  for (auto [seed, levels, score, digest] : std::vector<Expected>{{1, 7, 150030, 0xdcf3e4886f911669ull},
                                                                  {77, 10, 203700, 0xb7d151d00dfb4af7ull},
                                                                  {2024, 7, 146800, 0x56e72b9c0e15212bull}}) {
    AutoplayScript script;
    script.seed = seed;
    AutoplayResult first = autoplay(script);

    EXPECT_TRUE(first.gameOver) << "seed " << seed;
    EXPECT_GE(first.levelsCompleted, 3) << "seed " << seed << ": several levels";
    EXPECT_TRUE(first.lostIn == BOARD_STATE_NO_TIME || first.lostIn == BOARD_STATE_NO_POSSIBLE_MOVES);
    EXPECT_FALSE(first.recordLeft) << "a lost game leaves nothing to resume";
    EXPECT_GT(first.groupsRemoved, 0);
    EXPECT_EQ(autoplay(script), first) << "seed " << seed << ": the same game again";
    EXPECT_EQ(first.levelsCompleted, levels) << "seed " << seed;
    EXPECT_EQ(first.score, score) << "seed " << seed;
    EXPECT_EQ(first.digest, digest) << "seed " << seed;
    std::printf("seed %d: %d levels, lost in state %d, score %d, coins %d, %d groups, %d abilities, "
                "%.0f s played, digest %016llx\n",
                seed, first.levelsCompleted, first.lostIn, first.score, first.coins, first.groupsRemoved,
                first.abilitiesUsed, first.playedMs / 1000, static_cast<unsigned long long>(first.digest));
  }
}

TEST(Autoplay, OtherSeedsPlayOtherGames) {
  AutoplayScript one, other;
  one.seed = 1;
  other.seed = 2;
  EXPECT_NE(autoplay(one).digest, autoplay(other).digest);
}

} // namespace
} // namespace fallingblocks::testing
