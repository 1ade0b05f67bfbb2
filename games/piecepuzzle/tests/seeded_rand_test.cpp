// The game's generator against vectors computed apart from this code (a
// script following the same definition step by step).
#include "seeded_rand.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using piecepuzzle::SeededRand;

// Each call seeds a generator of its own, so element 0 is always the first output of that seed.
std::vector<std::uint32_t> outputs(std::uint32_t seed, int count) {
  SeededRand gen(seed);
  std::vector<std::uint32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(gen.int32());
  return out;
}

TEST(SeededRandTest, StreamsMatchTheVectors) {
  struct Case {
    std::uint32_t seed;
    std::uint32_t first[5];
    // Outputs 624 to 626: the last of the first state and the first two of the regenerated one.
    std::uint32_t aroundRegeneration[3];
  };
  const Case cases[] = {
      {0, {514703425, 950964166, 1552807804, 1240588988, 810666862}, {1836002879, 2031310656, 1121081287}},
      {1, {489357642, 375491386, 518208628, 257661990, 518204694}, {392124031, 1844555016, 743874852}},
      {1999, {894909013, 1328137082, 826359256, 1726110182, 1590111583}, {971754471, 627232770, 436365315}},
      {4357, {729586361, 1124896315, 1101397169, 1881832534, 1076831360}, {1390207132, 1873192579, 1253898353}},
  };
  for (const Case& c : cases) {
    // 626 outputs are the 624 of the first state and two of the next, just enough for both groups
    // of vectors.
    auto out = outputs(c.seed, 626);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out[std::size_t(i)], c.first[i]) << "seed " << c.seed << " output " << i;
    // Index 623 is the 624th output, as the vector counts from 0.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(out[std::size_t(623 + i)], c.aroundRegeneration[i]) << "seed " << c.seed << " output " << 623 + i;
  }
  // The textbook generator's first output for seed 1 is 1791095845.
  EXPECT_NE(outputs(1, 1)[0], 1791095845u);
}

TEST(SeededRandTest, TheStateIsRegeneratedOnTheFirstAndEvery624thOutput) {
  SeededRand gen(7);
  // An index of N means the state is used up. A new generator starts that way, so its first draw
  // makes the state.
  EXPECT_EQ(gen.index(), SeededRand::N);
  gen.int32();
  EXPECT_EQ(gen.index(), 1);
  // With the one draw above this makes 624. The index stands at N again, and nothing is
  // regenerated until another output is asked for.
  for (int i = 1; i < SeededRand::N; ++i) gen.int32();
  EXPECT_EQ(gen.index(), SeededRand::N);
  gen.int32(); // the 625th
  EXPECT_EQ(gen.index(), 1);
}

TEST(SeededRandTest, OutputsKeepTo31Bits) {
  // The seeds include both ends of the 32-bit range, and 5000 outputs cross the 624 boundary eight
  // times. The limit is 2^31 - 1.
  for (std::uint32_t seed : {0u, 1u, 1999u, 0x80000000u, 0xFFFFFFFFu})
    for (std::uint32_t v : outputs(seed, 5000)) ASSERT_LE(v, 2147483647u) << "seed " << seed;
}

TEST(SeededRandTest, RangesChangeTheMappingNeverTheStream) {
  SeededRand plain(321), ranged(321);
  for (int i = 0; i < 50; ++i) {
    ranged.setRange(i % 2 ? 2 : 1, i % 2 ? 5 : 10);
    double f = ranged.float_();
    // Each draw is the next raw output over 2^31 - 1, whatever range is set, so both generators
    // stay in step.
    EXPECT_DOUBLE_EQ(f, double(plain.int32()) / 2147483647.0);
  }
}

TEST(SeededRandTest, RangedDrawsFollowTheVectorsAndStayInTheirRanges) {
  SeededRand gen(1234);
  std::vector<std::uint32_t> drawn;
  for (int i = 0; i < 12; ++i) {
    if (i % 2 == 0)
      gen.setRange(1, 10);
    else
      gen.setRange(2, 5);
    drawn.push_back(gen.ranged());
  }
  EXPECT_EQ(drawn, (std::vector<std::uint32_t>{4, 3, 2, 3, 10, 2, 9, 5, 1, 2, 9, 4}));

  SeededRand many(99);
  // Eleven slots let a value from 1 to 10 be its own index; slot 0 stays unused.
  std::vector<int> seen(11);
  many.setRange(1, 10);
  for (int i = 0; i < 4000; ++i) {
    auto v = many.ranged();
    ASSERT_GE(v, 1u);
    ASSERT_LE(v, 10u);
    ++seen[v];
  }
  // 4000 draws over ten values give about 400 each, so 300 is a loose floor.
  for (int v = 1; v <= 10; ++v) EXPECT_GT(seen[std::size_t(v)], 300) << v;
}

TEST(SeededRandTest, TheTopOutputMapsToTheRangesTopNotPastIt) {
  using piecepuzzle::rangedValue;
  EXPECT_EQ(rangedValue(1.0, 1, 10), 10u);
  // The third argument is how many values there are, not the highest: 2 and 4 stand for 2 to 5.
  EXPECT_EQ(rangedValue(1.0, 2, 4), 5u);
  EXPECT_EQ(rangedValue(2147483646.0 / 2147483647.0, 1, 10), 10u);
  EXPECT_EQ(rangedValue(0.0, 2, 4), 2u);
  // With ten values each takes a tenth: just under 0.1 still gives 1, and 0.1 itself gives 2.
  EXPECT_EQ(rangedValue(0.0999999, 1, 10), 1u);
  EXPECT_EQ(rangedValue(0.1, 1, 10), 2u);
}

TEST(SeededRandTest, ABadRangeIsRefusedAndTheOldOneStays) {
  SeededRand gen(5);
  gen.setRange(2, 5);
  for (auto [min, max] : {std::pair{5u, 5u}, std::pair{6u, 5u}}) {
    try {
      gen.setRange(min, max);
      // Reached only when setRange did not throw.
      ADD_FAILURE() << min << ".." << max << " was taken";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "min can not be greater or equal to max");
    }
  }
  for (int i = 0; i < 200; ++i) {
    auto v = gen.ranged();
    ASSERT_GE(v, 2u);
    ASSERT_LE(v, 5u);
  }
}

TEST(SeededRandTest, RangedBeforeAnyRangeIsZeroAndStillConsumes) {
  SeededRand gen(42), twin(42);
  EXPECT_EQ(gen.ranged(), 0u);
  // The twin throws one output away to match the draw that returned 0; after that both must give
  // the same number.
  twin.int32();
  EXPECT_EQ(gen.int32(), twin.int32());
}

TEST(SeededRandTest, GameSeedsLieBelow2000) {
  using piecepuzzle::gameSeed;
  EXPECT_EQ(gameSeed(0.0), 0u);
  EXPECT_EQ(gameSeed(0.5), 1000u);
  // 2000 times this is just under 2000 and is cut down to 1999, not rounded up.
  EXPECT_EQ(gameSeed(0.99999999999), 1999u);
}

} // namespace
