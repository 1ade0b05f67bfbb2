// The studio games' sounds: a plucked pentatonic tune over a soft drone for
// the menu, a calmer one for play, a rising jingle for the game's end, the
// clack of a tile and the tick of the last seconds.
#include "soundsynth/recipes.hpp"

namespace soundsynth {
namespace {

// A plucked string: a bright bar with a short, fast-falling partial.
Samples pluck(int note, double seconds, double decay) {
  Samples s = bar(seconds, midiToHz(note), 2.01, 0.3, decay);
  lowPass(s, 5200);
  return s;
}

Samples drone(int note, double seconds) {
  Samples s = tone(seconds, midiToHz(note), midiToHz(note), {0.4, seconds - 1.2, 0.5}, Wave::Triangle);
  lowPass(s, 700);
  return s;
}

// Eighth notes over bars of four beats; 0 rests. Each bar gets a drone on
// its root, the loop wraps so that its end runs into its start.
Track tune(double beat, const std::vector<std::vector<int>>& bars, const std::vector<int>& roots, double pluckGain,
           bool drums) {
  Track t(double(bars.size()) * 4 * beat, true);
  for (std::size_t b = 0; b < bars.size(); ++b) {
    double bar0 = double(b) * 4 * beat;
    for (std::size_t e = 0; e < bars[b].size(); ++e)
      if (int n = bars[b][e]) t.add(pluck(n, 1.4, 0.45), bar0 + double(e) * beat / 2, pluckGain, e % 2 ? 0.2 : -0.1);
    int root = roots[b % roots.size()];
    t.add(drone(root, 4 * beat + 0.6), bar0, 0.22, -0.2);
    t.add(drone(root + 7, 4 * beat + 0.6), bar0, 0.14, 0.25);
    for (double at : {0.0, 2.0}) t.add(pluck(root + 12, 0.8, 0.3), bar0 + (at + 1) * beat, 0.18, -0.35);
    if (!drums) continue;
    for (double at : {0.0, 1.5, 2.0}) {
      Samples drum = tone(0.3, 110, 70, {0.002, 0, 0.09});
      t.add(drum, bar0 + at * beat, 0.5, 0);
    }
    for (int e = 0; e < 8; ++e) {
      Samples shaker = noise(0.04, {0.004, 0, 0.012}, 300 + std::uint32_t(b * 8 + std::size_t(e)));
      highPass(shaker, 6500);
      t.add(shaker, bar0 + e * beat / 2, e % 2 ? 0.12 : 0.07, 0.4);
    }
  }
  t.normalize(0.7);
  return t;
}

Track menuSong() {
  return tune(0.5,
              {{74, 0, 76, 78, 81, 0, 78, 76},
               {74, 0, 71, 0, 69, 0, 0, 0},
               {78, 0, 81, 83, 86, 0, 83, 81},
               {78, 0, 76, 0, 74, 0, 0, 0},
               {81, 83, 81, 78, 76, 0, 78, 0},
               {74, 0, 76, 0, 71, 0, 69, 0},
               {71, 0, 74, 76, 78, 0, 76, 74},
               {74, 0, 0, 0, 0, 0, 0, 0}},
              {50, 47, 43, 45}, 0.5, true);
}

Track gameSong() {
  return tune(0.7,
              {{69, 0, 0, 71, 74, 0, 0, 0},
               {76, 0, 74, 0, 71, 0, 0, 0},
               {69, 0, 0, 66, 64, 0, 0, 0},
               {66, 0, 69, 0, 62, 0, 0, 0},
               {74, 0, 0, 76, 78, 0, 0, 0},
               {76, 0, 74, 0, 71, 0, 69, 0},
               {71, 0, 0, 69, 66, 0, 0, 0},
               {62, 0, 0, 0, 0, 0, 0, 0}},
              {50, 43, 47, 45}, 0.42, false);
}

Track jingle() {
  Track t(2.2);
  const int notes[] = {62, 66, 69, 74, 78, 81};
  for (int i = 0; i < 6; ++i) t.add(pluck(notes[i], 1.6, 0.5), 0.11 * i, 0.6, -0.3 + 0.12 * i);
  for (int n : {62, 69, 74, 78}) t.add(pluck(n, 1.6, 0.7), 0.75, 0.35);
  t.normalize(0.75);
  return t;
}

// Two hard tiles meeting: a short knock and a click of noise.
Track clack() {
  Track t(0.12);
  Samples body = tone(0.1, 1400, 900, {0.0008, 0, 0.02});
  Samples tick = noise(0.02, {0.0005, 0, 0.004}, 9);
  highPass(tick, 3000);
  t.add(body, 0, 0.8);
  t.add(tick, 0, 0.6);
  t.normalize(0.7);
  return t;
}

Track tick() {
  Track t(0.15);
  t.add(tone(0.12, 1760, 1700, {0.001, 0, 0.03}), 0, 1.0);
  t.normalize(0.55);
  return t;
}

} // namespace

std::vector<Recipe> studioRecipes() {
  return {{"SStart", 2, menuSong}, {"GameStart", 2, gameSong}, {"SOver", 2, jingle},
          {"click", 1, clack},     {"timess", 1, tick}};
}

} // namespace soundsynth
