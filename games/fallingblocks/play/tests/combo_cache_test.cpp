// The combo popups' cache: bounded, least recently used out first.
#include "combo_cache.hpp"

#include <gtest/gtest.h>

namespace fallingblocks {
namespace {

TEST(ComboCache, KeepsAtMostItsCapacityDroppingTheLeastRecentlyUsed) {
  ComboCache cache(3);
  int draws = 0;
  auto draw = [&] {
    ++draws;
    return std::make_shared<qf::BitmapData>(1, 1);
  };
  auto a = cache.get("a", draw);
  cache.get("b", draw);
  cache.get("c", draw);
  // This hit also makes a the most recently used, leaving b as the oldest, which is why d pushes
  // out b.
  EXPECT_EQ(cache.get("a", draw), a) << "a hit gives the same picture";
  EXPECT_EQ(draws, 3);
  cache.get("d", draw); // b is the least recently used now
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_FALSE(cache.contains("b"));
  EXPECT_TRUE(cache.contains("a"));
  EXPECT_TRUE(cache.contains("c"));
  cache.get("b", draw);
  EXPECT_EQ(draws, 5) << "a dropped key is drawn again";
  // After d the order from the oldest is c, a, d, so the returning b drops c. contains() must not
  // count as a use, or the check of c above would have saved it.
  EXPECT_FALSE(cache.contains("c"));
}

TEST(ComboCache, TheModulesCacheHoldsTwoHundredFiftySixPictures) {
  ComboCache cache;
  for (int i = 0; i < 1000; ++i) cache.get(std::to_string(i), [] { return std::make_shared<qf::BitmapData>(1, 1); });
  EXPECT_EQ(cache.size(), ComboCache::DEFAULT_CAPACITY);
  EXPECT_EQ(ComboCache::DEFAULT_CAPACITY, 256u);
  EXPECT_TRUE(cache.contains("999"));
  // The last 256 keys are 744 to 999, so 743 is the newest one dropped.
  EXPECT_FALSE(cache.contains("743"));
}

} // namespace
} // namespace fallingblocks
