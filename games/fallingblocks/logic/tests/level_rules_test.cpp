// The level tables: clock, colour mixes, targets, the full starting board,
// and the completion bonus.
#include "fallingblocks/logic/level_rules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace fallingblocks {
namespace {

// The clock is 150 s less 10 for each full three levels, held at 90: level 17 has five full threes
// and gets 100, level 18 has six and gets 90. The largest int must still give 90.
TEST(LevelRules, ClockFallsTenSecondsEveryThreeLevelsDownTo90) {
  struct Case {
    int level, seconds;
  };
  for (auto c : std::vector<Case>{{0, 150}, {2, 150}, {3, 140}, {5, 140}, {6, 130}, {9, 120}, {12, 110},
                                  {15, 100}, {17, 100}, {18, 90}, {500, 90}, {2147483647, 90}})
    EXPECT_EQ(levelTimeMs(c.level), c.seconds * 1000) << "level " << c.level;
}

// Shares and targets of the fixed levels (colours 1-6, grey; -1 no target),
// and how many cells the shares place before the rest is drawn.
struct FixedLevel {
  int level;
  std::array<int, 7> shares;
  std::array<int, 6> targets;
  int placed;
};

class FixedLevels : public ::testing::TestWithParam<FixedLevel> {};

TEST_P(FixedLevels, SharesTargetsAndPlacedCells) {
  RandomMT random;
  random.setSeed(3);
  RandomMT untouched = random;
  const auto& c = GetParam();
  TypeTable shares = levelShares(c.level, random);
  EXPECT_EQ(random.randMT(), untouched.randMT()) << "the fixed levels draw nothing";
  int placed = 0;
  for (int type = 1; type <= 7; ++type) {
    int want = c.shares[std::size_t(type - 1)];
    // The table writes an absent type as 0, while levelShares marks it with ABSENT_SHARE.
    EXPECT_EQ(shares[std::size_t(type)], want ? want : ABSENT_SHARE) << "type " << type;
    // Each share is rounded down on its own: at level 0, 50, 30 and 20 percent of 264 cells give
    // 132, 79 and 52, together 263, which leaves one cell to be drawn.
    if (want) placed += BOARD_CELLS * want / 100;
  }
  EXPECT_EQ(shares[0], ABSENT_SHARE);
  EXPECT_EQ(shares[8], ABSENT_SHARE);
  EXPECT_EQ(placed, c.placed);
  // A target is 264 * share / (150 - 3 * level), rounded down. At level 1 the divisor is 147, so a
  // share of 35 gives 9240 / 147 = 62.
  TypeTable targets = levelTargets(shares, c.level);
  for (int type = 1; type <= 6; ++type) EXPECT_EQ(targets[std::size_t(type)], c.targets[std::size_t(type - 1)]);
  EXPECT_EQ(targets[0], 0);
  // Grey takes cells on the board but is no colour to collect, so its entry is 0 rather than -1.
  EXPECT_EQ(targets[7], 0);
  EXPECT_EQ(targets[8], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedLevels,
    ::testing::Values(FixedLevel{0, {50, 30, 20, 0, 0, 0, 0}, {88, 52, 35, -1, -1, -1}, 263},
                      FixedLevel{1, {20, 35, 25, 20, 0, 0, 0}, {35, 62, 44, 35, -1, -1}, 262},
                      FixedLevel{2, {30, 29, 20, 18, 0, 0, 3}, {55, 53, 36, 33, -1, -1}, 261},
                      FixedLevel{3, {15, 15, 20, 20, 30, 0, 0}, {28, 28, 37, 37, 56, -1}, 261},
                      FixedLevel{4, {25, 15, 25, 15, 20, 0, 0}, {47, 28, 47, 28, 38, -1}, 262},
                      FixedLevel{5, {19, 19, 18, 20, 20, 0, 4}, {37, 37, 35, 39, 39, -1}, 261},
                      FixedLevel{6, {15, 14, 14, 14, 18, 25, 0}, {30, 28, 28, 28, 36, 50}, 260},
                      FixedLevel{7, {16, 16, 16, 20, 18, 14, 0}, {32, 32, 32, 40, 36, 28}, 261},
                      FixedLevel{8, {15, 17, 15, 14, 16, 19, 4}, {31, 35, 31, 29, 33, 39}, 260}));

TEST(LevelRules, CumulativeSharesRunOverThePresentTypes) {
  RandomMT random;
  TypeTable shares = levelShares(2, random);
  TypeTable cumulative = cumulativeShares(shares);
  // A present type holds the running sum of the shares: 30, then 30 + 29 = 59, 79, 97, and grey
  // closes at 100. Absent types keep ABSENT_SHARE instead of repeating the sum before them, so
  // they can still be told apart.
  EXPECT_EQ(cumulative, (TypeTable{ABSENT_SHARE, 30, 59, 79, 97, ABSENT_SHARE, ABSENT_SHARE, 100, ABSENT_SHARE}));
}

// Types that do not occur get no entry, so comparing the whole map also proves that no other type
// is on the board.
std::map<int, int> typeCounts(const TypeGrid& grid) {
  std::map<int, int> counts;
  for (const auto& row : grid)
    for (int type : row) ++counts[type];
  return counts;
}

TEST(LevelRules, SeededLevelZeroBoard) {
  RandomMT random;
  // The row expected below depends on the exact draws from here on. Level 0 takes none for its
  // shares, so the fill starts on the first number of the seed.
  random.setSeed(1);
  TypeTable shares = levelShares(0, random);
  TypeGrid grid = levelFill(shares, cumulativeShares(shares), 0, random);
  EXPECT_EQ(typeCounts(grid), (std::map<int, int>{{1, 133}, {2, 79}, {3, 52}})) << "the one drawn cell is colour 1";
  EXPECT_EQ(grid[0], (std::array<int, BOARD_COLS>{2, 2, 1, 1, 1, 1, 1, 3, 1, 3, 1, 3, 1, 2, 3, 3, 1, 3, 1, 1, 1, 3, 3, 3}));
}

// From level 9 the mixes are drawn: three colours at 45/30/25 at levels 9,
// 12, 15, ... (colour 6 never leads), else all six at 15 but one, which
// takes what grey (2 to 4 %) leaves of ten more (colour 6 never does).
TEST(LevelRules, DrawnMixesKeepTheirShape) {
  // On a ring of six colours the lead takes 45, the colour three places on takes 30 and the one
  // before the lead takes 25: lead 4 goes with 1 and 3.
  const std::set<std::map<int, int>> threeColourMixes = {
      {{1, 45}, {4, 30}, {6, 25}}, {{2, 45}, {5, 30}, {1, 25}}, {{3, 45}, {6, 30}, {2, 25}},
      {{4, 45}, {1, 30}, {3, 25}}, {{5, 45}, {2, 30}, {4, 25}}};
  std::set<std::map<int, int>> seenThree;
  std::set<int> seenGrey;
  RandomMT random;
  random.setSeed(11);
  for (int level = 9; level < 200; ++level) {
    TypeTable shares = levelShares(level, random);
    std::map<int, int> present;
    for (int type = 1; type < BLOCK_TYPE_COUNT; ++type)
      if (shares[std::size_t(type)] != ABSENT_SHARE) present[type] = shares[std::size_t(type)];
    int sum = std::accumulate(present.begin(), present.end(), 0, [](int s, auto& p) { return s + p.second; });
    ASSERT_EQ(sum, 100) << "level " << level;
    if (level % 3 == 0) {
      ASSERT_TRUE(threeColourMixes.count(present)) << "level " << level;
      seenThree.insert(present);
      continue;
    }
    int grey = present.at(BLOCK_TYPE_GREY);
    ASSERT_TRUE(grey >= 2 && grey <= 4) << "level " << level;
    seenGrey.insert(grey);
    EXPECT_EQ(present.at(6), 15) << "level " << level;
    // The raised colour takes 15 + 10 - grey: with grey at 3 that is 22, and 5 * 15 + 22 + 3 =
    // 100. The value lies between 21 and 23, so it cannot be mistaken for a base share or for
    // grey's own.
    int raised = int(std::count_if(present.begin(), present.end(), [&](auto& p) { return p.second == 25 - grey; }));
    EXPECT_EQ(raised, 1) << "level " << level;
  }
  EXPECT_EQ(seenThree.size(), threeColourMixes.size()) << "every lead colour 1-5 comes up";
  EXPECT_EQ(seenGrey, (std::set<int>{2, 3, 4}));
}

TEST(LevelRules, DrawnLevelsDrawOnceOrThreeTimes) {
  for (int level : {9, 10, 11, 12}) {
    RandomMT random, reference;
    random.setSeed(42);
    reference.setSeed(42);
    levelShares(level, random);
    // After the same number of draws both generators must be in step. The count matters because a
    // level's fill goes on with the same generator, so one draw more or less here would change the
    // board that a seed gives.
    for (int i = 0; i < (level % 3 == 0 ? 1 : 3); ++i) reference.randMT();
    EXPECT_EQ(random.randMT(), reference.randMT()) << "level " << level;
  }
}

// The order of the draws: at 9, 12, ... the one draw names the leading
// colour; elsewhere grey's share comes first, then the colour that takes the
// extra share, then one that only names the base.
TEST(LevelRules, TheDrawsNameTheColoursInOrder) {
  int differing = 0;
  for (std::int32_t seed = 1; seed <= 20; ++seed) {
    RandomMT random, reference;
    random.setSeed(seed);
    reference.setSeed(seed);
    // The upper bound of range is exclusive: range(1, 6) gives 1 to 5, so colour 6 never leads,
    // and range(2, 5) gives grey's 2 to 4.
    EXPECT_EQ(levelShares(12, random)[std::size_t(reference.range(1, 6))], 45) << "seed " << seed;
    TypeTable shares = levelShares(10, random);
    int grey = reference.range(2, 5);
    int raised = reference.range(1, 6);
    int base = reference.range(1, 6);
    // Where the two draws agree, a swap of their order would go unnoticed, so more than half of
    // the 20 seeds must tell them apart.
    differing += raised != base;
    EXPECT_EQ(shares[BLOCK_TYPE_GREY], grey) << "seed " << seed;
    EXPECT_EQ(shares[std::size_t(raised)], 25 - grey) << "seed " << seed;
  }
  EXPECT_GT(differing, 10) << "the seeds tell the two colour draws apart";
}

struct DrawnTargets {
  int level;
  TypeTable shares;
  std::array<int, 6> targets;
};

constexpr std::int32_t A = ABSENT_SHARE;

class DrawnLevelTargets : public ::testing::TestWithParam<DrawnTargets> {};

// The divisor falls by 3 a level from 150 and stops at 110. Level 13 still uses 111, so a share of
// 21 gives 5544 / 111 = 49. Level 14 would reach 108 but uses 110, where a share of 22 gives 5808
// / 110 = 52 and not 53.
TEST_P(DrawnLevelTargets, DivisorFallsTo110) {
  TypeTable targets = levelTargets(GetParam().shares, GetParam().level);
  for (int type = 1; type <= 6; ++type)
    EXPECT_EQ(targets[std::size_t(type)], GetParam().targets[std::size_t(type - 1)]) << "type " << type;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DrawnLevelTargets,
    ::testing::Values(DrawnTargets{9, {A, 45, A, A, 30, A, 25, A, A}, {96, -1, -1, 64, -1, 53}},
                      DrawnTargets{10, {A, 15, 23, 15, 15, 15, 15, 2, A}, {33, 50, 33, 33, 33, 33}},
                      DrawnTargets{11, {A, 21, 15, 15, 15, 15, 15, 4, A}, {47, 33, 33, 33, 33, 33}},
                      DrawnTargets{12, {A, 30, 25, A, 45, A, A, A, A}, {69, 57, -1, 104, -1, -1}},
                      DrawnTargets{13, {A, 15, 15, 15, 15, 21, 15, 4, A}, {35, 35, 35, 35, 49, 35}},
                      DrawnTargets{14, {A, 15, 22, 15, 15, 15, 15, 3, A}, {36, 52, 36, 36, 36, 36}},
                      DrawnTargets{900, {A, 25, 45, A, 30, A, A, A, A}, {60, 108, -1, 72, -1, -1}}));

TEST(LevelRules, DrawnLevelsPlaceTheirShares) {
  struct Case {
    TypeTable shares;
    // These are lower bounds, because the drawn cells can land on a present type and raise its
    // count.
    std::map<int, int> atLeast;
    int drawn;
  };
  for (const auto& c : std::vector<Case>{{{A, 45, A, A, 30, A, 25, A, A}, {{1, 118}, {4, 79}, {6, 66}}, 1},
                                         {{A, 15, 23, 15, 15, 15, 15, 2, A}, {{1, 39}, {2, 60}, {7, 5}}, 4},
                                         {{A, 15, 22, 15, 15, 15, 15, 3, A}, {{3, 39}, {2, 58}, {7, 7}}, 4},
                                         {{A, 15, 21, 15, 15, 15, 15, 4, A}, {{6, 39}, {2, 55}, {7, 10}}, 4}}) {
    RandomMT random;
    random.setSeed(8);
    auto counts = typeCounts(levelFill(c.shares, cumulativeShares(c.shares), 10, random));
    int extra = BOARD_CELLS;
    for (auto [type, n] : c.atLeast) EXPECT_GE(counts[type], n) << "type " << type;
    for (int type = 1; type < BLOCK_TYPE_COUNT; ++type)
      if (c.shares[std::size_t(type)] != A) extra -= BOARD_CELLS * c.shares[std::size_t(type)] / 100;
    // For the shares 15, 23 and 2 the rounded counts are five times 39, then 60 and 5, in all 260,
    // which leaves 4 of the 264 cells. The sum uses the shares alone, not the filled grid.
    EXPECT_EQ(extra, c.drawn);
    EXPECT_EQ(counts[BLOCK_TYPE_EMPTY], 0) << "the board starts full";
  }
}

// The fill shuffles level + 1 times, up to a bound: a level in the thousands
// sets up as fast as level 99.
TEST(LevelRules, FillDrawsAreBoundedForHighLevels) {
  TypeTable shares = {A, 45, A, A, 30, A, 25, A, A}; // one drawn cell
  struct Case {
    int level, passes;
  };
  for (auto c : std::vector<Case>{{0, 1}, {5, 6}, {98, 99}, {99, 100}, {5000, 100}, {1'000'000, MAX_FILL_SHUFFLE_PASSES}}) {
    RandomMT random, reference;
    random.setSeed(17);
    reference.setSeed(17);
    levelFill(shares, cumulativeShares(shares), c.level, random);
    // One number goes to the single drawn cell and two per board cell to each shuffle pass, so
    // level 0 costs 1 + 528 = 529 draws. Level 98 stays one pass under the bound, level 99 reaches
    // it with 100, and level 5000 costs no more than that.
    for (int i = 0; i < 1 + 2 * BOARD_CELLS * c.passes; ++i) reference.randMT();
    EXPECT_EQ(random.randMT(), reference.randMT()) << "level " << c.level;
  }
}

// Seconds are counted whole, so 42999 ms give 42. An emptied board doubles both rates, but below
// one second even that pays nothing.
TEST(LevelRules, CompletionBonusNeedsAWholeSecond) {
  struct Case {
    int timeMs;
    bool empty;
    int seconds, coinsPerSecond, pointsPerCell;
  };
  for (auto c : std::vector<Case>{{999, false, 0, 0, 0},
                                  {999, true, 0, 0, 0},
                                  {1000, false, 1, 5, 50},
                                  {42999, false, 42, 5, 50},
                                  {42999, true, 42, 10, 100}}) {
    auto bonus = levelCompletionBonus(c.timeMs, c.empty);
    EXPECT_EQ(bonus.seconds, c.seconds) << c.timeMs;
    EXPECT_EQ(bonus.coinsPerSecond, c.coinsPerSecond) << c.timeMs;
    EXPECT_EQ(bonus.pointsPerEmptyCell, c.pointsPerCell) << c.timeMs;
  }
}

} // namespace
} // namespace fallingblocks
