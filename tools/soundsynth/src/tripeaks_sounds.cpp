// The tri-peaks sounds: the studio's music and jingle, and the card table's
// own effects: a riffle for the deal, the snap of a card laid on the waste,
// the softer flip of a stock card, a dull double knock for a card that does
// not fit, and the studio's tick for the last seconds.
#include "soundsynth/recipes.hpp"

namespace soundsynth {
namespace {

// A card sliding over felt and landing: a short band of noise, then a knock.
Samples snap(double pitch, std::uint32_t seed) {
  Samples swish = noise(0.05, {0.004, 0, 0.015}, seed);
  bandPass(swish, 2600 * pitch, 4200 * pitch, 1.4);
  Samples knock = tone(0.06, 520 * pitch, 300 * pitch, {0.0006, 0, 0.012});
  Samples s(swish.size() + 900, 0);
  for (std::size_t i = 0; i < swish.size(); ++i) s[i] += swish[i] * 0.8f;
  for (std::size_t i = 0; i < knock.size() && i + 700 < s.size(); ++i) s[i + 700] += knock[i] * 0.9f;
  return s;
}

Track laid() {
  Track t(0.12);
  t.add(snap(1.0, 41), 0, 1.0);
  t.add(tone(0.08, 1320, 1250, {0.001, 0, 0.02}), 0.015, 0.18);
  t.normalize(0.7);
  return t;
}

Track flipped() {
  Track t(0.12);
  t.add(snap(0.7, 57), 0, 1.0);
  t.normalize(0.55);
  return t;
}

// Twenty-eight cards riffled down one after another, slowing at the end.
Track riffle() {
  Track t(1.2);
  double at = 0;
  for (int i = 0; i < 28; ++i) {
    t.add(snap(0.85 + 0.01 * (i % 5), 100 + std::uint32_t(i)), at, 0.5 + 0.02 * (i % 3), (i % 2 ? 0.25 : -0.25));
    at += 0.026 + 0.0012 * i;
  }
  t.normalize(0.6);
  return t;
}

Track wrong() {
  Track t(0.3);
  for (double at : {0.0, 0.12}) {
    Samples s = tone(0.14, 150, 110, {0.002, 0.02, 0.05}, Wave::Square);
    lowPass(s, 900);
    t.add(s, at, 0.9);
  }
  t.normalize(0.55);
  return t;
}

} // namespace

std::vector<Recipe> tripeaksRecipes() {
  std::vector<Recipe> recipes, tick;
  for (Recipe& r : studioRecipes()) {
    if (r.name == "SStart" || r.name == "GameStart" || r.name == "SOver") recipes.push_back(r);
    if (r.name == "timess") tick.push_back({"Time_Tick", r.channels, r.make});
  }
  recipes.push_back({"SCardsinit", 1, riffle});
  recipes.push_back({"SClear", 1, laid});
  recipes.push_back({"SClear2", 1, flipped});
  recipes.push_back({"SError", 1, wrong});
  recipes.insert(recipes.end(), tick.begin(), tick.end());
  return recipes;
}

} // namespace soundsynth
