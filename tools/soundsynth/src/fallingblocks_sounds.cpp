// The falling-blocks game's effects, on a stony, mineral theme: rocks that
// grind, knock and crumble, crystal chimes for targets and levels, a ticking
// clock for the last seconds and a seamless glittering loop for the bonus
// tally (the game plays it as a loop while the points count up).
#include "soundsynth/recipes.hpp"

namespace soundsynth {
namespace {

// A row of rocks dragged one cell: a gritty scrape that rises a little.
Track slide() {
  Track t(0.32);
  Samples grit = noise(0.3, {0.02, 0.1, 0.08}, 401);
  bandPass(grit, 500, 1400, 2.2);
  Samples body = tone(0.26, 140, 190, {0.02, 0.08, 0.08}, Wave::Triangle);
  lowPass(body, 600);
  t.add(grit, 0, 0.8, -0.2);
  t.add(body, 0, 0.5, 0.2);
  t.normalize(0.6);
  return t;
}

// The bonus tally: quick glittering arpeggios over a soft pad, one bar that
// joins its start without a seam.
Track bonusLoop() {
  constexpr double step = 0.075;
  Track t(16 * step, true);
  const int notes[16] = {84, 88, 91, 96, 91, 88, 86, 89, 93, 98, 93, 89, 84, 88, 91, 95};
  for (int i = 0; i < 16; ++i)
    t.add(bar(0.22, midiToHz(notes[i]), 3.0, 0.25, 0.06), i * step, i % 4 ? 0.35 : 0.5, i % 2 ? 0.35 : -0.35);
  t.normalize(0.6);
  return t;
}

// One colour's target met: a bright three-note crystal figure.
Track colourCompleted() {
  Track t(0.8);
  const int notes[3] = {81, 85, 88};
  for (int i = 0; i < 3; ++i) t.add(bar(0.6, midiToHz(notes[i]), 2.76, 0.3, 0.18), 0.07 * i, 0.6, -0.3 + 0.3 * i);
  t.normalize(0.7);
  return t;
}

// A swift "whoosh" as a panel flies in.
Track whoosh() {
  Track t(0.45);
  Samples air = noise(0.42, {0.12, 0.05, 0.1}, 402);
  bandPass(air, 400, 3200, 1.6);
  t.add(air, 0, 1, 0);
  t.normalize(0.6);
  return t;
}

// Rocks landing: a deep, short thud with a stony knock on top.
Track hit() {
  Track t(0.3);
  Samples thud = tone(0.26, 110, 45, {0.001, 0.01, 0.07});
  Samples knock = noise(0.05, {0.0005, 0, 0.015}, 403);
  lowPass(knock, 1800);
  t.add(thud, 0, 0.9);
  t.add(knock, 0, 0.6);
  t.normalize(0.8);
  return t;
}

// A group breaks apart: a crunchy crumble of small stones.
Track groupRemoved() {
  Track t(0.5);
  for (int i = 0; i < 7; ++i) {
    Samples chip = noise(0.06, {0.0005, 0, 0.02}, 410 + std::uint32_t(i));
    bandPass(chip, 1800 - 150 * i, 900 - 60 * i, 3);
    t.add(chip, 0.035 * i, 0.9 - 0.08 * i, (i % 3 - 1) * 0.4);
  }
  t.add(tone(0.2, 260, 120, {0.001, 0.01, 0.05}, Wave::Triangle), 0, 0.5);
  t.normalize(0.75);
  return t;
}

// The magnet's field: a buzzing hum that wavers.
Track magnet() {
  Track t(0.7);
  Samples hum = vibratoTone(0.68, 220, 235, 0.02, 14, {0.05, 0.4, 0.12});
  Samples buzz = tone(0.68, 440, 470, {0.05, 0.4, 0.12}, Wave::Saw);
  lowPass(buzz, 1500);
  t.add(hum, 0, 0.7, -0.2);
  t.add(buzz, 0, 0.25, 0.2);
  t.normalize(0.6);
  return t;
}

// Every target of the level met: a rising fanfare of chimes.
Track targetsReached() {
  Track t(1.3);
  const int notes[5] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) t.add(bar(0.9, midiToHz(notes[i]), 2.76, 0.3, 0.28), 0.09 * i, 0.55, -0.4 + 0.2 * i);
  t.add(tone(1.0, midiToHz(60), midiToHz(60), {0.02, 0.2, 0.3}, Wave::Triangle), 0.36, 0.35);
  t.normalize(0.75);
  return t;
}

// "Get ready": two low drum knocks, then (the second sound) the bright "go".
Track ready() {
  Track t(0.5);
  for (int i = 0; i < 2; ++i) t.add(tone(0.2, 180, 90, {0.001, 0.01, 0.06}), 0.18 * i, 0.8);
  t.add(bar(0.3, midiToHz(67), 2.4, 0.2, 0.1), 0, 0.3);
  t.normalize(0.7);
  return t;
}

Track go() {
  Track t(0.7);
  t.add(bar(0.6, midiToHz(79), 2.76, 0.35, 0.2), 0, 0.7, -0.15);
  t.add(bar(0.6, midiToHz(86), 2.76, 0.35, 0.2), 0.02, 0.5, 0.15);
  t.add(tone(0.2, 160, 70, {0.001, 0.01, 0.06}), 0, 0.6);
  t.normalize(0.75);
  return t;
}

// One tick of the clock in its last seconds: a dry wooden click.
Track clockTick() {
  Track t(0.12);
  Samples click = tone(0.08, 1900, 1500, {0.0005, 0, 0.012}, Wave::Triangle);
  Samples wood = noise(0.02, {0.0005, 0, 0.005}, 420);
  bandPass(wood, 2500, 2500, 4);
  t.add(click, 0, 0.7);
  t.add(wood, 0, 0.5);
  t.normalize(0.55);
  return t;
}

// An ability picked: a soft glassy blip upward.
Track helpSelected() {
  Track t(0.25);
  t.add(tone(0.2, 660, 990, {0.002, 0.02, 0.05}), 0, 0.7);
  t.add(tone(0.2, 1320, 1980, {0.002, 0.01, 0.03}), 0.01, 0.25);
  t.normalize(0.55);
  return t;
}

// A rock tapped: a short stony "tock".
Track rockSelected() {
  Track t(0.18);
  Samples tock = tone(0.14, 520, 380, {0.001, 0.005, 0.03}, Wave::Triangle);
  lowPass(tock, 2000);
  Samples grain = noise(0.02, {0.0005, 0, 0.006}, 421);
  lowPass(grain, 3000);
  t.add(tock, 0, 0.8);
  t.add(grain, 0, 0.4);
  t.normalize(0.6);
  return t;
}

// A level completed: a short triumphant phrase of chimes over a warm chord.
Track victory() {
  Track t(2.0);
  const std::pair<double, int> phrase[] = {{0, 72}, {0.14, 76}, {0.28, 79}, {0.42, 84}, {0.7, 83}, {0.84, 84}};
  for (auto [at, note] : phrase) t.add(bar(0.9, midiToHz(note), 2.76, 0.3, 0.3), at, 0.55, 0.1);
  for (int note : {48, 55, 60, 64}) {
    Samples pad = tone(1.4, midiToHz(note), midiToHz(note), {0.05, 0.4, 0.4}, Wave::Triangle);
    lowPass(pad, 1200);
    t.add(pad, 0.42, 0.25, note % 2 ? 0.3 : -0.3);
  }
  t.normalize(0.8);
  return t;
}

} // namespace

std::vector<Recipe> fallingblocksRecipes() {
  return {{"slide", 1, slide},
          {"bonus_loop", 2, bonusLoop},
          {"colour_completed", 1, colourCompleted},
          {"whoosh", 1, whoosh},
          {"hit", 1, hit},
          {"group_removed", 1, groupRemoved},
          {"magnet", 1, magnet},
          {"targets_reached", 1, targetsReached},
          {"ready", 1, ready},
          {"go", 1, go},
          {"clock_tick", 1, clockTick},
          {"help_selected", 1, helpSelected},
          {"rock_selected", 1, rockSelected},
          {"victory", 1, victory}};
}

} // namespace soundsynth
