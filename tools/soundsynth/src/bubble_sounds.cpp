// The bubble shooter's sounds: a soft pop for the shot, a glassy tick for a
// ball that sticks, a bubbly burst for a group, a rising chime run for a
// cleared field, a falling sigh for game over, a harp glissando for a big
// drop, and a bright looping tune in the style of a music box over a bass.
#include "soundsynth/recipes.hpp"

namespace soundsynth {
namespace {

// A bubble: a sine whose pitch jumps up as it bursts.
Samples blip(double seconds, double fromHz, double toHz) { return tone(seconds, fromHz, toHz, {0.002, 0, seconds / 3}); }

Track shoot() {
  Track t(0.22);
  Samples air = noise(0.16, {0.005, 0.02, 0.04}, 7);
  bandPass(air, 900, 3500, 1.5);
  t.add(air, 0, 0.5);
  t.add(blip(0.12, 320, 900), 0, 1.0);
  t.normalize(0.7);
  return t;
}

Track hit() {
  Track t(0.16);
  t.add(bar(0.15, 1320, 2.7, 0.3, 0.05), 0, 1.0);
  Samples tick = noise(0.01, {0.0005, 0, 0.003}, 8);
  highPass(tick, 3000);
  t.add(tick, 0, 0.4);
  t.normalize(0.6);
  return t;
}

Track group() {
  Track t(0.5);
  const double pitches[] = {600, 820, 700, 980, 760};
  for (int i = 0; i < 5; ++i)
    t.add(blip(0.09, pitches[i], pitches[i] * 2.1), 0.045 * i, 0.9 - 0.1 * i, -0.4 + 0.2 * i);
  t.normalize(0.75);
  return t;
}

Track win() {
  Track t(1.6);
  const int notes[] = {72, 76, 79, 84, 88, 91, 96};
  for (int i = 0; i < 7; ++i) t.add(bar(0.9, midiToHz(notes[i]), 2.76, 0.25, 0.3), 0.08 * i, 0.6, -0.45 + 0.15 * i);
  for (int n : {72, 76, 79}) t.add(bar(1.0, midiToHz(n), 2.0, 0.2, 0.45), 0.6, 0.35);
  t.normalize(0.75);
  return t;
}

Track gameOver() {
  Track t(1.4);
  const int notes[] = {67, 63, 60, 55};
  for (int i = 0; i < 4; ++i) {
    Samples s = tone(i == 3 ? 0.8 : 0.3, midiToHz(notes[i]), midiToHz(notes[i]) * (i == 3 ? 0.94 : 1.0),
                     {0.01, 0.12, i == 3 ? 0.3 : 0.1}, Wave::Triangle);
    lowPass(s, 1800);
    t.add(s, 0.22 * i, 0.8);
  }
  t.normalize(0.7);
  return t;
}

Track gliss() {
  Track t(1.0);
  for (int i = 0; i < 15; ++i) t.add(bar(0.5, midiToHz(60 + 2 * i), 3.0, 0.15, 0.2), 0.035 * i, 0.5, -0.5 + i / 14.0);
  t.normalize(0.7);
  return t;
}

// Eight bars at 120 beats a minute: a music-box tune, plucked chords, a
// walking bass and soft brushes.
Track music() {
  constexpr double beat = 0.5;
  Track t(32 * beat, true);
  const int tune[8][8] = {{79, 0, 76, 79, 84, 0, 79, 0}, {81, 0, 77, 81, 84, 0, 81, 0}, {79, 0, 76, 72, 74, 76, 77, 79},
                          {76, 0, 0, 0, 74, 0, 71, 0},   {72, 0, 76, 79, 81, 0, 79, 76}, {77, 0, 81, 84, 83, 0, 81, 0},
                          {79, 0, 76, 74, 72, 0, 74, 76}, {72, 0, 0, 0, 67, 0, 71, 74}};
  struct Chord {
    int bass;
    int notes[3];
  };
  const Chord chords[8] = {{48, {64, 67, 72}}, {41, {65, 69, 72}}, {48, {64, 67, 72}}, {43, {62, 67, 71}},
                           {45, {64, 69, 72}}, {41, {65, 69, 72}}, {43, {62, 67, 71}}, {48, {64, 67, 72}}};
  for (int b = 0; b < 8; ++b) {
    double bar0 = b * 4 * beat;
    for (int e = 0; e < 8; ++e)
      if (int n = tune[b][e]) t.add(bar(0.7, midiToHz(n + 12), 4.2, 0.3, 0.25), bar0 + e * beat / 2, 0.45, 0.2);
    const Chord& c = chords[b];
    for (double off : {1.0, 3.0})
      for (int i = 0; i < 3; ++i)
        t.add(bar(0.45, midiToHz(c.notes[i]), 2.0, 0.15, 0.16), bar0 + off * beat + 0.01 * i, 0.18, -0.3);
    const int walk[4] = {0, 7, 12, 7};
    for (int q = 0; q < 4; ++q) {
      Samples s = tone(0.42, midiToHz(c.bass + walk[q]), midiToHz(c.bass + walk[q]), {0.005, 0.06, 0.14}, Wave::Triangle);
      lowPass(s, 600);
      t.add(s, bar0 + q * beat, 0.5, 0);
    }
    for (int e = 0; e < 8; ++e) {
      Samples brush = noise(0.07, {0.01, 0, 0.02}, 300 + std::uint32_t(b * 8 + e));
      highPass(brush, 5000);
      t.add(brush, bar0 + e * beat / 2, e % 2 ? 0.12 : 0.07, 0.4);
    }
  }
  t.normalize(0.65);
  return t;
}

} // namespace

std::vector<Recipe> bubbleRecipes() {
  return {{"SoundShoot", 1, shoot}, {"SoundHit", 1, hit},     {"SoundGroup", 1, group}, {"SoundWin", 1, win},
          {"SoundGameOver", 1, gameOver}, {"soundGliss", 1, gliss}, {"MusicGame", 2, music}};
}

} // namespace soundsynth
