// The mahjong solitaire's own effects, beside the studio set's music: the
// light tap of a tile taken up, the soft knock of a pair leaving the board
// and the glassy ring of a tile set free.
#include "soundsynth/recipes.hpp"

namespace soundsynth {
namespace {

Track pickUp() {
  Track t(0.1);
  Samples body = tone(0.07, 2100, 1500, {0.0006, 0, 0.014});
  Samples tick = noise(0.015, {0.0004, 0, 0.003}, 21);
  highPass(tick, 4200);
  t.add(body, 0, 0.7);
  t.add(tick, 0, 0.5);
  t.normalize(0.6);
  return t;
}

// Two tiles laid down together, a little apart, over a low thud.
Track pairGone() {
  Track t(0.3);
  for (int i = 0; i < 2; ++i) {
    Samples knock = tone(0.12, 1200 - 180 * i, 760 - 120 * i, {0.0008, 0, 0.028});
    t.add(knock, 0.05 * i, 0.7, i ? 0.2 : -0.2);
  }
  t.add(tone(0.2, 180, 120, {0.003, 0, 0.06}), 0, 0.45);
  t.normalize(0.65);
  return t;
}

// Struck glass: three bright partials ringing down, with a glint of noise.
Track freed() {
  Track t(0.7);
  const int notes[] = {88, 95, 100};
  for (int i = 0; i < 3; ++i) t.add(bar(0.6, midiToHz(notes[i]), 2.76, 0.25, 0.25), 0.015 * i, 0.45, -0.25 + 0.25 * i);
  Samples glint = noise(0.05, {0.0005, 0, 0.012}, 33);
  highPass(glint, 7000);
  t.add(glint, 0, 0.3);
  t.normalize(0.6);
  return t;
}

} // namespace

std::vector<Recipe> mahjongRecipes() {
  return {{"SClick", 1, pickUp}, {"SClear", 1, pairGone}, {"GlassBreakSound2", 1, freed}};
}

} // namespace soundsynth
