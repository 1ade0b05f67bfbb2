// The helpers: language codes, the saved game's scrambler, the platform
// random range and the soft corners of framed pictures.
#include "util.hpp"

#include "qf/bitmap.hpp"
#include "qf/random.hpp"

#include <gtest/gtest.h>

namespace fallingblocks {
namespace {

TEST(Languages, ACodeGivesItsIdByExactComparisonAndEnglishOtherwise) {
  const struct {
    const char* code;
    int id;
  } cases[] = {{"en", EN}, {"es", ES}, {"pt", PT}, {"pt_BR", EN}, {"pt-BR", EN}, {"PT", EN}, {"fr", EN}, {"", EN}};
  for (const auto& c : cases) EXPECT_EQ(languageIndex(c.code), c.id) << c.code;

  struct Stored : StoredLanguage {
    std::string code;
    std::string languageCode() const override { return code; }
  } stored;
  stored.code = "es";
  EXPECT_EQ(storedLanguageIndex(stored), ES);
  stored.code = "de";
  EXPECT_EQ(storedLanguageIndex(stored), EN);

  qf::setSystemLanguage("pt");
  EXPECT_EQ(osLanguageIndex(), PT);
  qf::setSystemLanguage("fr");
  EXPECT_EQ(osLanguageIndex(), EN);
  qf::setSystemLanguage("");
}

TEST(Scrambler, EveryByteTakesTheKeysLowEightBitsAndTwiceGivesTheInputBack) {
  const std::vector<std::uint8_t> bytes{0x00, 0x0A, 0xFF, 0x5A, 0xA5};
  auto once = xorBytes(bytes, 0x1A5);
  EXPECT_EQ(once, (std::vector<std::uint8_t>{0xA5, 0xAF, 0x5A, 0xFF, 0x00}));
  EXPECT_EQ(xorBytes(once, 0x1A5), bytes);
  EXPECT_EQ(xorBytes(bytes, -91), once); // -91 is ...FFA5
  EXPECT_TRUE(xorBytes({}, 7).empty());
}

struct FixedRandom : qf::RandomSource {
  double value;
  explicit FixedRandom(double v) : value(v) {}
  double next() override { return value; }
};

TEST(RandomRange, RunsFromLoToHiMinusOneCutTowardZero) {
  const struct {
    double u;
    int lo, hi, expected;
  } cases[] = {{0.0, 0, 100, 0},   {0.999999, 0, 100, 99}, {0.5, 10, 20, 15}, {0.9999999999, 0, 2147483647, 2147483646},
               {0.3, -10, 10, -4}, {0.7, 5, 5, 5}};
  for (const auto& c : cases) {
    FixedRandom source(c.u);
    EXPECT_EQ(randomRange(source, c.lo, c.hi), c.expected) << c.u << " " << c.lo << " " << c.hi;
  }
}

// A 3 by 3 mask whose blue channel counts 10 * (y * 3 + x) puts its pixel
// (0, 0) on each outermost corner, mirrored; the colours stay, the alpha
// inside the corner squares is replaced, and the middle is untouched.
TEST(AlphaCorner, TheMasksBlueChannelBecomesTheAlphaOfAllFourMirroredCorners) {
  qf::BitmapData mask(3, 3, true, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) mask.setPixel32(x, y, 0xFF000000u | std::uint32_t(10 * (y * 3 + x)));
  auto source = std::make_shared<qf::BitmapData>(8, 6, true, 0x80336699);
  qf::Bitmap framed(source);
  applyAlphaCorner(framed, mask);
  const qf::BitmapData& out = *framed.bitmapData;
  ASSERT_NE(framed.bitmapData, source);
  auto alpha = [&](int x, int y) { return int(out.getPixel32(x, y) >> 24); };
  const struct {
    int x, y, alpha;
  } cases[] = {{0, 0, 0}, {1, 0, 10}, {0, 1, 30},   {2, 2, 80}, // top left
               {7, 0, 0}, {6, 0, 10}, {5, 2, 80},               // top right
               {0, 5, 0}, {1, 5, 10}, {0, 4, 30},   {2, 3, 80}, // bottom left
               {7, 5, 0}, {6, 4, 40}, {4, 3, 0x80}, {3, 2, 0x80}};
  for (const auto& c : cases) EXPECT_EQ(alpha(c.x, c.y), c.alpha) << c.x << "," << c.y;
  EXPECT_EQ(out.getPixel(2, 2) & 0xF0F0F0, 0x306090u); // colour kept (rounded by premultiplying)
  EXPECT_EQ(source->getPixel32(0, 0) >> 24, 0x80u);    // the picture it was given is left alone
}

} // namespace
} // namespace fallingblocks
