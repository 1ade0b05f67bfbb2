// The slide-match game's sounds: a bouncy marimba loop over a walking bass
// for the menu, a lighter glassy loop for play, and the pop of a tile that
// vanishes, a soft burst with a small rising chime on top.
#include "soundsynth/recipes.hpp"

namespace soundsynth {
namespace {

// A wooden bar: the fundamental and its fourth partial, quick to fade.
Samples marimba(int note, double decay) {
  Samples s = bar(0.9, midiToHz(note), 3.93, 0.18, decay);
  lowPass(s, 4200);
  return s;
}

// A glass bell: an inharmonic partial gives it its shimmer.
Samples bell(int note, double decay) { return bar(1.6, midiToHz(note), 2.76, 0.25, decay); }

Samples bass(int note, double seconds) {
  Samples s = tone(seconds, midiToHz(note), midiToHz(note), {0.005, seconds * 0.4, seconds * 0.3}, Wave::Triangle);
  lowPass(s, 600);
  return s;
}

// Sixteen eighth notes a bar of four beats (0 rests), the bass walking on
// quarter notes, soft brushes on the off beats; the loop wraps onto itself.
Track loop(double beat, const std::vector<std::vector<int>>& bars, const std::vector<std::vector<int>>& bassLines,
           Samples (*voice)(int, double), double decay, double voiceGain, bool brushes) {
  Track t(double(bars.size()) * 4 * beat, true);
  for (std::size_t b = 0; b < bars.size(); ++b) {
    double bar0 = double(b) * 4 * beat;
    for (std::size_t e = 0; e < bars[b].size(); ++e)
      if (int n = bars[b][e]) t.add(voice(n, decay), bar0 + double(e) * beat / 2, voiceGain, e % 2 ? 0.25 : -0.15);
    const auto& walk = bassLines[b % bassLines.size()];
    for (std::size_t q = 0; q < walk.size(); ++q) t.add(bass(walk[q], beat * 0.9), bar0 + double(q) * beat, 0.45, 0);
    if (!brushes) continue;
    for (int q = 0; q < 4; ++q) {
      Samples brush = noise(0.09, {0.01, 0, 0.03}, 500 + std::uint32_t(b * 4 + std::size_t(q)));
      bandPass(brush, 5000, 3500, 0.8);
      t.add(brush, bar0 + (q + 0.5) * beat, 0.16, 0.35);
    }
  }
  t.normalize(0.7);
  return t;
}

Track menuSong() {
  return loop(0.42,
              {{72, 76, 79, 76, 81, 79, 76, 0},
               {74, 77, 81, 77, 84, 81, 77, 0},
               {76, 79, 84, 79, 83, 79, 76, 74},
               {72, 0, 79, 0, 76, 74, 72, 0},
               {69, 72, 76, 72, 77, 76, 72, 0},
               {71, 74, 77, 74, 79, 77, 74, 0},
               {72, 76, 79, 84, 83, 79, 77, 74},
               {72, 0, 0, 0, 67, 0, 0, 0}},
              {{48, 52, 55, 52}, {50, 53, 57, 53}, {52, 55, 59, 55}, {48, 50, 52, 55},
               {45, 48, 52, 48}, {47, 50, 53, 50}, {48, 52, 55, 53}, {48, 43, 48, 0}},
              marimba, 0.22, 0.5, true);
}

Track gameSong() {
  return loop(0.55,
              {{79, 0, 76, 0, 72, 0, 76, 79},
               {81, 0, 77, 0, 74, 0, 0, 0},
               {79, 0, 76, 0, 72, 74, 76, 0},
               {74, 0, 71, 0, 67, 0, 0, 0},
               {76, 0, 79, 0, 84, 0, 81, 79},
               {77, 0, 74, 0, 72, 0, 74, 0},
               {76, 0, 72, 0, 74, 71, 67, 0},
               {72, 0, 0, 0, 0, 0, 0, 0}},
              {{48, 0, 55, 0}, {53, 0, 50, 0}, {48, 0, 52, 0}, {43, 0, 47, 0},
               {45, 0, 52, 0}, {41, 0, 48, 0}, {43, 0, 47, 0}, {48, 0, 43, 0}},
              bell, 0.35, 0.42, false);
}

// A tile that vanishes: a short bubbly burst, then two quick chime notes.
Track pop() {
  Track t(0.38);
  Samples burst = noise(0.06, {0.001, 0, 0.018}, 41);
  bandPass(burst, 2400, 900, 1.6);
  t.add(burst, 0, 0.7);
  Samples blip = tone(0.09, 520, 1240, {0.002, 0.01, 0.03});
  t.add(blip, 0, 0.6);
  t.add(bell(88, 0.12), 0.03, 0.35, -0.2);
  t.add(bell(93, 0.14), 0.075, 0.3, 0.2);
  t.normalize(0.7);
  return t;
}

} // namespace

std::vector<Recipe> slidematchRecipes() {
  return {{"SMenu", 2, menuSong}, {"Game", 2, gameSong}, {"Remove", 1, pop}};
}

} // namespace soundsynth
