#include "soundsynth/recipes.hpp"

#include "qf/sound.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace soundsynth;

// `r` made into `track` reads back through the runtime's decoder (into
// `decoded`), neither clipped nor near silence.
void expectDecodesUnclipped(const Recipe& r, const Track& track, std::shared_ptr<qf::Sound>* decoded = nullptr) {
  auto sound = qf::Sound::decode(r.name, track.wav(r.channels));
  ASSERT_NE(sound, nullptr) << r.name;
  float peak = 0;
  for (std::size_t i = 0; i < sound->frames(); ++i)
    for (int side : {0, 1}) peak = std::max(peak, std::abs(sound->sample(i, side)));
  EXPECT_GT(peak, 0.2f) << r.name;
  EXPECT_LE(peak, 0.95f) << r.name;
  if (decoded) *decoded = sound;
}

// A looped track joins without a click: the step from its last sample back
// to the first is no bigger than the steps inside it.
void expectLoopsWithoutASeam(const Track& t, const std::string& name) {
  for (const auto* channel : {&t.left(), &t.right()}) {
    const auto& s = *channel;
    float biggest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), biggest) << name;
  }
}

// Every sound of the word game reads back through the runtime's decoder,
// with the length it was made with and no clipping.
TEST(SoundsynthTest, WordgameSoundsDecodeAsWritten) {
  for (const Recipe& r : wordgameRecipes()) {
    Track track = r.make();
    std::shared_ptr<qf::Sound> sound;
    expectDecodesUnclipped(r, track, &sound);
    if (sound) {
      EXPECT_EQ(sound->frames(), track.left().size()) << r.name;
    }
  }
}

// Looped sounds join without a click: the step from the last sample back to
// the first is no bigger than steps inside the loop.
TEST(SoundsynthTest, LoopsJoinWithoutASeam) {
  for (const char* name : {"music", "heartbeat"}) {
    auto recipes = wordgameRecipes();
    auto it = std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.name == name; });
    ASSERT_NE(it, recipes.end());
    expectLoopsWithoutASeam(it->make(), name);
  }
  EXPECT_DOUBLE_EQ(wordgameRecipes().back().make().seconds(), 19.2); // 32 beats at 100 a minute
}

// The bubble shooter's set: every sound reads back unclipped, and its music
// joins its own start without a click.
TEST(SoundsynthTest, BubbleSoundsDecodeAndItsMusicLoops) {
  for (const Recipe& r : bubbleRecipes()) {
    Track track = r.make();
    expectDecodesUnclipped(r, track);
    if (r.name != "MusicGame") continue;
    EXPECT_DOUBLE_EQ(track.seconds(), 16); // 32 beats at 120 a minute
    expectLoopsWithoutASeam(track, r.name);
  }
}

// The tri-peaks set: every sound the game plays by name, each unclipped.
TEST(SoundsynthTest, TriPeaksSoundsAreEveryNameTheGamePlays) {
  std::vector<std::string> names;
  for (const Recipe& r : tripeaksRecipes()) {
    names.push_back(r.name);
    expectDecodesUnclipped(r, r.make());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"SStart", "GameStart", "SOver", "SCardsinit", "SClear", "SClear2", "SError",
                                             "Time_Tick"}));
}

// The piece puzzle's sounds read back as written; its music loops without a
// seam, and the board-clear sound, which the game starts 300 ms in, keeps
// its chime after that point.
TEST(SoundsynthTest, PiecePuzzleSoundsDecodeLoopAndKeepTheChimePastTheSkippedStart) {
  auto recipes = piecepuzzleRecipes();
  ASSERT_EQ(recipes.size(), 5u);
  for (const Recipe& r : recipes) {
    Track track = r.make();
    std::shared_ptr<qf::Sound> sound;
    expectDecodesUnclipped(r, track, &sound);
    if (sound) {
      EXPECT_EQ(sound->frames(), track.left().size()) << r.name;
    }
  }
  auto find = [&](const char* name) {
    return std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.name == name; })->make();
  };
  expectLoopsWithoutASeam(find("menu_music"), "menu_music");
  Track clear = find("switch_sound");
  std::size_t skipped = std::size_t(0.3 * kRate);
  float before = 0, after = 0;
  for (std::size_t i = 0; i < clear.left().size(); ++i)
    (i < skipped ? before : after) = std::max(i < skipped ? before : after, std::abs(clear.left()[i]));
  EXPECT_GT(after, 2 * before);
}

// The studio set and the mahjong effects: every sound reads back
// unclipped, and both songs join their own start without a click.
TEST(SoundsynthTest, StudioAndMahjongSoundsDecodeAndTheStudioSongsLoop) {
  auto recipes = studioRecipes();
  for (const Recipe& r : mahjongRecipes()) recipes.push_back(r);
  for (const Recipe& r : recipes) {
    Track track = r.make();
    expectDecodesUnclipped(r, track);
    if (r.name != "SStart" && r.name != "GameStart") continue;
    expectLoopsWithoutASeam(track, r.name);
  }
}

// The falling-blocks set: fourteen effects, one for each sound id of the
// game, every one read back unclipped, and the bonus tally, which the game
// plays as a loop, joins its own start without a click.
TEST(SoundsynthTest, FallingBlocksEffectsDecodeAndTheBonusTallyLoops) {
  auto recipes = fallingblocksRecipes();
  EXPECT_EQ(recipes.size(), 14u);
  for (const Recipe& r : recipes) {
    Track track = r.make();
    expectDecodesUnclipped(r, track);
    if (r.name == "bonus_loop") expectLoopsWithoutASeam(track, r.name);
  }
}

// The slide-match set: every sound reads back unclipped, and both loops
// join their own start without a click.
TEST(SoundsynthTest, SlideMatchSoundsDecodeAndItsLoopsJoin) {
  for (const Recipe& r : slidematchRecipes()) {
    Track track = r.make();
    expectDecodesUnclipped(r, track);
    if (r.name != "SMenu" && r.name != "Game") continue;
    expectLoopsWithoutASeam(track, r.name);
  }
}

} // namespace
