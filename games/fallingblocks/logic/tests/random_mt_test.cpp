// The generator's stream: the vectors it must reproduce, its ranges, and the
// export that carries its state through a saved game.
#include "fallingblocks/logic/random_mt.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace fallingblocks {
namespace {

// Each call advances the caller's generator, so two calls on one generator give consecutive
// stretches of its stream.
std::vector<std::int32_t> outputs(RandomMT& random, int n) {
  std::vector<std::int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(random.randMT());
  return out;
}

// The bytes are joined high byte first, and each is widened to unsigned before its shift, so a
// byte of 0x80 or more cannot overflow a signed int. FF FF C3 59 gives -15527. The offset must
// leave four bytes inside data.
std::int32_t wordAt(const qf::Bytes& data, std::size_t at) {
  return std::int32_t(std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 |
                      std::uint32_t(data[at + 2]) << 8 | std::uint32_t(data[at + 3]));
}

// The export is 626 words: the congruential value, 624 state words from byte 4, and the index in
// the last word. Two congruential steps go into each state word, which makes the 1248.
TEST(RandomMT, SeedingFillsTheStateWithSignExtendedHalves) {
  RandomMT random;
  random.setSeed(1);
  qf::Bytes data = random.getData();
  ASSERT_EQ(data.size(), RandomMT::EXPORT_SIZE);
  EXPECT_EQ(wordAt(data, 0), std::int32_t(0xB7B9CF21)) << "the congruential value after 1248 steps";
  EXPECT_EQ(wordAt(data, 4), 0x00000001);
  EXPECT_EQ(wordAt(data, 8), std::int32_t(0xFFFFC359));
  EXPECT_EQ(wordAt(data, 12), std::int32_t(0xFFFFE723));
  EXPECT_EQ(wordAt(data, 16), std::int32_t(0xE3CC6313));
  EXPECT_EQ(wordAt(data, RandomMT::EXPORT_SIZE - 4), 624) << "the next draw twists first";
}

struct Vector {
  std::int32_t seed;
  int skip;
  std::vector<std::int32_t> expected;
};

class RandomMTVectors : public ::testing::TestWithParam<Vector> {};

TEST_P(RandomMTVectors, StreamMatches) {
  RandomMT random;
  random.setSeed(GetParam().seed);
  // These outputs are dropped; the call only moves the stream on. Seeding leaves the index at 624,
  // so draw 1 makes the first twist and draw 625 the second.
  outputs(random, GetParam().skip);
  EXPECT_EQ(outputs(random, int(GetParam().expected.size())), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomMTVectors,
                         ::testing::Values(Vector{1, 0, {2133870411, 764465350, 1053936321, 1078478606, 96611055}},
                                           // The first output after the second twist.
                                           Vector{1, 624, {920148230}},
                                           Vector{4357, 0, {1427737283, 506301358, 2039185375}}));

// Each range uses up one output: 2133870411 mod 11 is 2, 764465350 mod 24 is 22, and 1053936321
// mod 100 is 21.
TEST(RandomMT, RangesTakeTheOutputModuloTheirWidth) {
  RandomMT random;
  random.setSeed(1);
  EXPECT_EQ(random.range(0, 11), 2);
  EXPECT_EQ(random.range(0, 24), 22);
  EXPECT_EQ(random.range(0, 100), 21);

  random.setSeed(1);
  EXPECT_EQ(random.range(5, 5), 5) << "an empty range gives its bound";
  EXPECT_EQ(random.randMT(), 764465350) << "and still consumes an output";
}

TEST(RandomMT, NoOutputIsNegativeAndRangesStayInside) {
  RandomMT random;
  random.setSeed(-123456789);
  for (int i = 0; i < 20000; ++i) {
    ASSERT_GE(random.randMT(), 0);
    // The upper bound is exclusive, so range(1, 6) gives 1 to 5.
    int colour = random.range(1, 6);
    ASSERT_TRUE(colour >= 1 && colour <= 5) << colour;
  }
}

TEST(RandomMT, ExportResumesTheStreamExactly) {
  RandomMT saved;
  saved.setSeed(77);
  outputs(saved, 700); // past a twist, mid-way through the state
  qf::Bytes data = saved.getData();
  ASSERT_EQ(data.size(), RandomMT::EXPORT_SIZE);
  EXPECT_EQ(wordAt(data, RandomMT::EXPORT_SIZE - 4), 700 - 624);

  RandomMT resumed;
  ASSERT_TRUE(resumed.setData(data));
  // At index 76 there are 548 words left, so 1000 draws also cross a twist made from the restored
  // state.
  EXPECT_EQ(outputs(resumed, 1000), outputs(saved, 1000));
}

TEST(RandomMT, RefusesAnExportOfTheWrongSizeOrIndex) {
  RandomMT random;
  random.setSeed(5);
  qf::Bytes good = random.getData();
  qf::Bytes shortBlock(good.begin(), good.end() - 1);
  qf::Bytes badIndex = good;
  // 0x0271 is 625, one past 624, the highest index a seeded generator exports.
  badIndex[RandomMT::EXPORT_SIZE - 2] = 0x02; // index 625 + ...
  badIndex[RandomMT::EXPORT_SIZE - 1] = 0x71;

  RandomMT other;
  other.setSeed(9);
  // The expected output is drawn from a copy, because drawing it from other would move the very
  // state being checked.
  std::int32_t next = RandomMT(other).randMT();
  EXPECT_FALSE(other.setData(shortBlock));
  EXPECT_FALSE(other.setData(badIndex));
  EXPECT_EQ(other.randMT(), next) << "a refused block leaves the state alone";
  EXPECT_TRUE(RandomMT::plausibleExport(good));
  EXPECT_FALSE(RandomMT::plausibleExport(qf::Bytes(RandomMT::EXPORT_SIZE, 0))) << "all-zero words";
}

} // namespace
} // namespace fallingblocks
