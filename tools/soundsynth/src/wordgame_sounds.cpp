// The word game's sounds: wooden taps for the tiles, a whoosh for the
// shuffle, a bell arpeggio for a found word, a soft bonk for a miss, a
// heartbeat for the last seconds, jungle birds and a monkey for ambience,
// and a marimba loop for music.
#include "soundsynth/recipes.hpp"

namespace soundsynth {
namespace {

Track effect(double seconds, const Samples& s, double peak = 0.8) {
  Track t(seconds);
  t.add(s, 0);
  t.normalize(peak);
  return t;
}

// A short wooden knock: a falling sine under a tick of noise.
Samples knock(double hz, double seconds, std::uint32_t seed) {
  Samples body = tone(seconds, hz, hz * 0.65, {0.001, 0, seconds / 3.5});
  Samples tick = noise(0.012, {0.0005, 0, 0.003}, seed);
  highPass(tick, 2500);
  for (std::size_t i = 0; i < tick.size(); ++i) body[i] += 0.5f * tick[i];
  return body;
}

Track tileTap() { return effect(0.09, knock(880, 0.09, 1)); }

Track tileBack() { return effect(0.1, knock(520, 0.1, 2), 0.6); }

Track shuffle() {
  Track t(0.42);
  Samples air = noise(0.42, {0.12, 0.05, 0.08}, 3);
  bandPass(air, 500, 3200, 1.2);
  t.add(air, 0, 1.0);
  for (int i = 0; i < 4; ++i)
    t.add(knock(700 + 90 * i, 0.05, 10 + std::uint32_t(i)), 0.05 + 0.075 * i, 0.35, i % 2 ? 0.3 : -0.3);
  t.normalize(0.7);
  return t;
}

Track wordFound() {
  Track t(0.95);
  const int notes[] = {84, 88, 91, 96}; // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i) {
    Samples b = bar(0.7, midiToHz(notes[i]), 2.76, 0.25, 0.28);
    t.add(b, 0.07 * i, i == 3 ? 0.8 : 0.6, -0.3 + 0.2 * i);
  }
  t.normalize(0.75);
  return t;
}

Track noWord() {
  Track t(0.3);
  Samples a = tone(0.14, 330, 250, {0.004, 0.02, 0.05}, Wave::Triangle);
  Samples b = tone(0.16, 240, 170, {0.004, 0.03, 0.06}, Wave::Triangle);
  lowPass(a, 1200);
  lowPass(b, 1200);
  t.add(a, 0);
  t.add(b, 0.12);
  t.normalize(0.6);
  return t;
}

// A low thump with enough overtones and knock to be heard on small speakers.
Samples thump(double hz, double seconds, std::uint32_t seed) {
  Samples body = tone(seconds, hz, hz * 0.6, {0.004, 0.01, seconds / 3.5});
  Samples overtone = tone(seconds, hz * 2.5, hz * 1.5, {0.003, 0, seconds / 6}, Wave::Triangle);
  Samples knock = noise(0.03, {0.001, 0, 0.008}, seed);
  lowPass(knock, 900);
  for (std::size_t i = 0; i < body.size(); ++i)
    body[i] += 0.45f * overtone[i] + (i < knock.size() ? 0.6f * knock[i] : 0.0f);
  return body;
}

// Lub-dub at 75 beats a minute; the sound is looped.
Track heartbeat() {
  Track t(0.8, true);
  t.add(thump(80, 0.16, 21), 0, 1.0);
  t.add(thump(68, 0.14, 22), 0.22, 0.7);
  t.normalize(0.9);
  return t;
}

Track chirps() {
  Track t(0.45);
  for (int i = 0; i < 3; ++i) t.add(tone(0.07, 2600, 4200, {0.005, 0.02, 0.02}), 0.12 * i, 1.0 - 0.15 * i);
  t.normalize(0.45);
  return t;
}

Track trill() {
  Track t(0.6);
  t.add(vibratoTone(0.55, 3300, 2300, 0.04, 28, {0.02, 0.3, 0.12}), 0);
  t.normalize(0.4);
  return t;
}

Track twoNoteCall() {
  Track t(0.55);
  t.add(tone(0.15, 1800, 1750, {0.01, 0.08, 0.04}), 0);
  t.add(tone(0.25, 1800, 3000, {0.01, 0.12, 0.06}), 0.22);
  t.normalize(0.4);
  return t;
}

// "Ooh ooh aah": a voiced buzz through a moving vowel filter, pitch rising.
Track monkey() {
  Track t(1.0);
  struct Syllable {
    double at, seconds, fromHz, toHz, vowelFrom, vowelTo;
  };
  const Syllable calls[] = {
      {0, 0.18, 380, 460, 500, 700}, {0.22, 0.18, 420, 520, 500, 750}, {0.46, 0.42, 520, 700, 900, 1400}};
  for (const Syllable& c : calls) {
    Samples v = tone(c.seconds, c.fromHz, c.toHz, {0.02, c.seconds * 0.5, c.seconds * 0.25}, Wave::Saw);
    bandPass(v, c.vowelFrom, c.vowelTo, 3);
    t.add(v, c.at, 1.0, 0.2);
  }
  t.normalize(0.5);
  return t;
}

// Eight bars at 100 beats a minute: marimba tune, offbeat kalimba chords,
// a round bass, a hand drum and a shaker.
Track music() {
  constexpr double beat = 0.6;
  Track t(32 * beat, true);
  // Eighth notes, bar by bar; 0 holds the note before.
  const int tune[8][8] = {{76, 0, 79, 0, 81, 79, 76, 74}, {72, 0, 0, 74, 76, 0, 0, 0},   {81, 0, 84, 0, 81, 79, 76, 0},
                          {79, 0, 76, 74, 76, 0, 0, 0},   {72, 0, 74, 0, 76, 79, 81, 0}, {84, 0, 81, 0, 79, 0, 76, 0},
                          {74, 0, 76, 79, 74, 0, 71, 0},  {74, 0, 0, 0, 67, 0, 71, 0}};
  struct Chord {
    int bass;
    int notes[3];
  };
  const Chord chords[4] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}};
  for (int b = 0; b < 8; ++b) {
    double bar0 = b * 4 * beat;
    for (int e = 0; e < 8; ++e)
      if (int n = tune[b][e]) t.add(bar(0.9, midiToHz(n), 3.9, 0.35, 0.32), bar0 + e * beat / 2, 0.55, 0.15);
    const Chord& c = chords[b / 2];
    for (double off : {1.5, 3.5})
      for (int i = 0; i < 3; ++i)
        t.add(bar(0.5, midiToHz(c.notes[i]), 3.0, 0.2, 0.18), bar0 + off * beat + 0.008 * i, 0.16, -0.25);
    for (auto [at, note] : {std::pair{0.0, c.bass}, {1.5, c.bass}, {2.0, c.bass + 7}, {3.5, c.bass + 12}}) {
      Samples s = tone(0.5, midiToHz(note), midiToHz(note), {0.006, 0.05, 0.16}, Wave::Triangle);
      lowPass(s, 500);
      t.add(s, bar0 + at * beat, 0.55, 0);
    }
    for (double at : {0.0, 2.5, 3.0}) t.add(tone(0.18, 190, 130, {0.002, 0, 0.05}), bar0 + at * beat, 0.35, -0.4);
    for (int e = 0; e < 8; ++e) {
      Samples sh = noise(0.05, {0.006, 0, 0.014}, 100 + std::uint32_t(b * 8 + e));
      highPass(sh, 6000);
      t.add(sh, bar0 + e * beat / 2, e % 2 ? 0.16 : 0.09, 0.45);
    }
  }
  t.normalize(0.7);
  return t;
}

} // namespace

std::vector<Recipe> wordgameRecipes() {
  return {{"type", 1, tileTap},      {"backspace", 1, tileBack},  {"scramble", 1, shuffle}, {"found", 1, wordFound},
          {"noword", 1, noWord},     {"heartbeat", 1, heartbeat}, {"bird1", 1, chirps},     {"bird2", 1, trill},
          {"bird3", 1, twoNoteCall}, {"monkey", 1, monkey},       {"music", 2, music}};
}

} // namespace soundsynth
