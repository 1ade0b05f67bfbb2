// The piece puzzle's sounds: a tile clack for a placed piece, a soft wooden
// "tock" for a refusal (also the menu buttons' highlight), a falling glide
// for a lost life, a swell into a glass chime for a cleared board (the game
// starts it 300 ms in, so the chime comes at once), and a calm loop of
// plucked chords for music.
#include "soundsynth/recipes.hpp"

namespace soundsynth {
namespace {

// Two tiles meeting: a bright tick over a short hollow body.
Track clack() {
  Track t(0.16);
  Samples body = tone(0.12, 1320, 980, {0.001, 0, 0.025}, Wave::Triangle);
  Samples tick = noise(0.02, {0.0005, 0, 0.004}, 31);
  highPass(tick, 3000);
  t.add(body, 0, 0.8);
  t.add(tick, 0, 0.6);
  t.add(tone(0.1, 2640, 2640, {0.002, 0, 0.03}), 0.004, 0.2);
  t.normalize(0.75);
  return t;
}

Track tock() {
  Track t(0.22);
  Samples a = tone(0.16, 420, 300, {0.002, 0.01, 0.04}, Wave::Triangle);
  lowPass(a, 1400);
  Samples knock = noise(0.015, {0.0005, 0, 0.004}, 32);
  lowPass(knock, 2000);
  t.add(a, 0);
  t.add(knock, 0, 0.4);
  t.normalize(0.55);
  return t;
}

Track lifeLost() {
  Track t(0.6);
  Samples glide = vibratoTone(0.55, 620, 180, 0.03, 9, {0.01, 0.12, 0.16});
  Samples under = tone(0.5, 310, 90, {0.01, 0.1, 0.15}, Wave::Triangle);
  lowPass(under, 900);
  t.add(glide, 0, 0.8);
  t.add(under, 0, 0.5);
  t.normalize(0.7);
  return t;
}

Track boardClear() {
  Track t(1.4);
  Samples swell = noise(0.32, {0.28, 0, 0.02}, 33);
  bandPass(swell, 400, 3000, 1.4);
  t.add(swell, 0, 0.35);
  const int notes[] = {79, 84, 88, 91, 96}; // G5 C6 E6 G6 C7
  for (int i = 0; i < 5; ++i)
    t.add(bar(0.9, midiToHz(notes[i]), 2.76, 0.3, 0.3), 0.3 + 0.06 * i, i == 4 ? 0.8 : 0.6, -0.4 + 0.2 * i);
  t.add(tone(0.8, midiToHz(60), midiToHz(60), {0.01, 0.1, 0.3}, Wave::Triangle), 0.3, 0.35);
  t.normalize(0.8);
  return t;
}

// A plucked string: a sine and its octave falling away fast.
Samples pluck(int note, double seconds) {
  double hz = midiToHz(note);
  Samples s = tone(seconds, hz, hz, {0.003, 0, seconds / 4}, Wave::Triangle);
  Samples o = tone(seconds, hz * 2, hz * 2, {0.002, 0, seconds / 8});
  for (std::size_t i = 0; i < s.size(); ++i) s[i] += 0.35f * o[i];
  lowPass(s, 3500);
  return s;
}

// Eight bars at 96 beats a minute: rolling plucked chords, a bell melody
// every other bar, a round bass, brushed hats and a soft kick.
Track music() {
  constexpr double beat = 0.625;
  Track t(32 * beat, true);
  struct Chord {
    int bass;
    int notes[4];
  };
  const Chord chords[8] = {{45, {57, 60, 64, 67}}, {41, {57, 60, 65, 69}}, {48, {55, 60, 64, 67}},
                           {43, {55, 59, 62, 67}}, {45, {57, 60, 64, 69}}, {41, {57, 60, 65, 69}},
                           {38, {57, 62, 65, 69}}, {40, {56, 59, 64, 68}}};
  const int melody[8][4] = {{76, 0, 74, 72}, {72, 0, 0, 0}, {79, 0, 76, 74}, {74, 0, 0, 71},
                            {76, 77, 76, 72}, {77, 0, 76, 74}, {74, 0, 72, 69}, {71, 0, 0, 0}};
  for (int b = 0; b < 8; ++b) {
    double bar0 = b * 4 * beat;
    const Chord& c = chords[b];
    for (int e = 0; e < 8; ++e) {
      int n = c.notes[(e * 3) % 4] + (e >= 4 ? 12 : 0);
      t.add(pluck(n, 0.7), bar0 + e * beat / 2, e % 2 ? 0.16 : 0.2, e % 2 ? 0.3 : -0.3);
    }
    for (int q = 0; q < 4; ++q)
      if (int n = melody[b][q]) t.add(bar(1.2, midiToHz(n), 2.76, 0.2, 0.4), bar0 + q * beat, 0.32, 0.1);
    for (auto [at, note] : {std::pair{0.0, c.bass}, {2.0, c.bass}, {3.0, c.bass + 7}}) {
      Samples s = tone(0.6, midiToHz(note), midiToHz(note), {0.006, 0.08, 0.2}, Wave::Triangle);
      lowPass(s, 420);
      t.add(s, bar0 + at * beat, 0.6, 0);
    }
    for (double at : {0.0, 2.0}) t.add(tone(0.2, 120, 50, {0.002, 0, 0.06}), bar0 + at * beat, 0.45, 0);
    for (int e = 0; e < 8; ++e) {
      Samples hat = noise(0.06, {0.004, 0, 0.018}, 200 + std::uint32_t(b * 8 + e));
      highPass(hat, 7000);
      t.add(hat, bar0 + e * beat / 2, e % 2 ? 0.12 : 0.07, 0.35);
    }
  }
  t.normalize(0.7);
  return t;
}

} // namespace

std::vector<Recipe> piecepuzzleRecipes() {
  return {{"press", 1, clack},           {"wrong", 1, tock},      {"increase", 1, lifeLost},
          {"switch_sound", 1, boardClear}, {"menu_music", 2, music}};
}

} // namespace soundsynth
