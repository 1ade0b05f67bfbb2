// The shared statics of a studio module: clock text, the permutation, sound
// by name and the mirrored music and effects toggles.
#include "studio_fixture.hpp"

#include "qf/input_events.hpp"

#include <map>
#include <set>

namespace {

using studio::Helpers;

TEST(StudioClockText, MinutesAndSecondsOfAtLeastTwoDigits) {
  // The cases sit on the borders where seconds roll over: 59 stays 00:59 and 60 gives 01:00. There
  // is no hour part, so 6000 seconds become 100 minutes and the minutes grow to three digits.
  struct Case {
    std::int32_t seconds;
    const char* text;
  } cases[] = {{0, "00:00"}, {9, "00:09"}, {59, "00:59"}, {60, "01:00"}, {61, "01:01"},
               {900, "15:00"}, {3599, "59:59"}, {6000, "100:00"}};
  for (const auto& c : cases) EXPECT_EQ(Helpers::intToTime(c.seconds), c.text) << c.seconds;
}

TEST(StudioDisorder, EmptiesItsInputAndKeepsEveryElement) {
  std::vector<int> empty;
  EXPECT_TRUE(Helpers::disorder(empty).empty());
  qf::Random::seed(7);
  std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  auto shuffled = Helpers::disorder(list);
  EXPECT_TRUE(list.empty());
  // A multiset keeps repeats, so an element that was doubled while another got lost would show up.
  std::multiset<int> kept(shuffled.begin(), shuffled.end());
  EXPECT_EQ(kept, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  qf::Random::setGlobal(nullptr);
}

TEST(StudioDisorder, EachOrderOfThreeComesAboutEquallyOften) {
  qf::Random::seed(2024);
  std::map<std::vector<char>, int> seen;
  // Six orders in 60000 runs give 10000 each, and the check allows 1000 either way. Chance alone
  // strays by about 91, while a naive shuffle that swaps each place with any of the three would
  // give some orders 4/27 of the runs, about 8889, and fail.
  constexpr int kRuns = 60000;
  for (int i = 0; i < kRuns; ++i) {
    std::vector<char> abc{'a', 'b', 'c'};
    ++seen[Helpers::disorder(abc)];
  }
  qf::Random::setGlobal(nullptr);
  // The loop below visits only orders that occurred, so an order that never came up has to be
  // caught here.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, kRuns / 6, kRuns / 60) << std::string(order.begin(), order.end());
}

// A game screen holding its pause panel; both hold a music toggle d_Sound
// and an effects toggle d_Music of two frames (1 on, 2 off).
class StudioToggles : public StudioTest {
protected:
  static std::shared_ptr<const qf::Timeline> twoFrames() {
    auto t = std::make_shared<qf::Timeline>();
    t->totalFrames = 2;
    return t;
  }
  struct Screen {
    std::shared_ptr<qf::Sprite> screen;
    std::shared_ptr<qf::Sprite> panel;
    std::shared_ptr<qf::MovieClip> panelSound, panelMusic, screenSound, screenMusic;
  };
  Screen makeScreen() {
    Screen s;
    s.screen = std::make_shared<qf::Sprite>();
    s.panel = std::make_shared<qf::Sprite>();
    s.panel->name = "mc_pause";
    auto toggle = [](const char* name) {
      auto clip = std::make_shared<qf::MovieClip>(twoFrames());
      clip->name = name;
      return clip;
    };
    s.panelSound = toggle("d_Sound");
    s.panelMusic = toggle("d_Music");
    s.screenSound = toggle("d_Sound");
    s.screenMusic = toggle("d_Music");
    s.panel->addChild(s.panelSound);
    s.panel->addChild(s.panelMusic);
    s.screen->addChild(s.screenSound);
    s.screen->addChild(s.screenMusic);
    s.screen->addChild(s.panel);
    stage.addChild(s.screen);
    return s;
  }
  // A game screen's creation: its panel becomes mc, then setMc.
  Screen newGameScreen() {
    Screen s = makeScreen();
    // setMc works on the panel that mc points to, so mc is set first. mc does not own the panel;
    // the stage and the returned Screen keep it alive.
    Helpers::mc = s.panel;
    Helpers::setMc();
    return s;
  }
  static void press(const std::shared_ptr<qf::MovieClip>& toggle) {
    // The toggles act on the press itself, so no release or click has to follow.
    qf::MouseEvent e(qf::MouseEvent::MOUSE_DOWN, true, 0, 0, 0, 0);
    toggle->dispatchEvent(e);
  }
  // Lists each pair side by side, panel before screen: music toggles first, then effects. Within
  // this class it hides the frames(n) that steps the clock in other tests.
  static std::vector<int> frames(const Screen& s) {
    return {s.panelSound->currentFrame(), s.screenSound->currentFrame(), s.panelMusic->currentFrame(),
            s.screenMusic->currentFrame()};
  }
};

TEST_F(StudioToggles, AtModuleStartBothPairsShowOnAndTheGameMusicPlays) {
  auto s = newGameScreen();
  EXPECT_EQ(frames(s), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(sounds->log, (std::vector<std::string>{"stop all", "play GameStart x9999"}));
  EXPECT_TRUE(s.panelSound->buttonMode && s.screenSound->buttonMode);
}

TEST_F(StudioToggles, APressOnEitherToggleOfAPairFlipsBoth) {
  auto s = newGameScreen();
  sounds->log.clear();
  press(s.panelSound);
  EXPECT_EQ(frames(s), (std::vector<int>{2, 2, 1, 1}));
  EXPECT_FALSE(Helpers::d_Sound);
  EXPECT_FALSE(Helpers::Musicflag);
  // Switching music off only stops sound; switching it on again also restarts the game music, as
  // the next press shows.
  EXPECT_EQ(sounds->log, (std::vector<std::string>{"stop all"}));
  press(s.screenSound);
  EXPECT_EQ(frames(s), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_TRUE(Helpers::d_Sound && Helpers::Musicflag);
  EXPECT_EQ(sounds->log.back(), "play GameStart x9999");
  press(s.screenMusic);
  EXPECT_EQ(frames(s), (std::vector<int>{1, 1, 2, 2}));
  EXPECT_FALSE(Helpers::d_Music);
  press(s.panelMusic);
  EXPECT_EQ(frames(s), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_TRUE(Helpers::d_Music);
}

TEST_F(StudioToggles, WithEffectsOffOnlyMusicKindPlays) {
  auto s = newGameScreen();
  press(s.panelMusic);
  sounds->log.clear();
  // The third argument is the kind: left out or 1, the sound counts as an effect and is dropped
  // here, while 2 is music and passes. An unknown name is not sent on even as music.
  Helpers::paly("click");
  Helpers::paly("click", 1, 1);
  Helpers::paly("GameStart", 9999, 2);
  Helpers::paly("nosuchsound", 1, 2);
  EXPECT_EQ(sounds->log, (std::vector<std::string>{"play GameStart x9999"}));
}

// The test reads the panel's toggle, not the flag: with no panel (before
// the first game screen, after remove) effects play whatever was chosen.
TEST_F(StudioToggles, WithoutAPanelEffectsAlwaysPlay) {
  // Set by hand before a panel exists: the click still plays, but the screen made next reads the
  // flag and starts its effects toggles on the off frame.
  Helpers::d_Music = false;
  Helpers::paly("click");
  EXPECT_EQ(sounds->log, (std::vector<std::string>{"play click x1"}));
  auto s = newGameScreen();
  ASSERT_EQ(s.panelMusic->currentFrame(), Helpers::OFF_FRAME);
  Helpers::paly("click");
  // The last entry is still the music started with the screen, which shows that the click was
  // dropped.
  EXPECT_EQ(sounds->log.back(), "play GameStart x9999");
  Helpers::remove();
  // s still holds the panel, so mc is empty because remove() cleared it, not because the panel was
  // destroyed.
  EXPECT_TRUE(Helpers::mc.expired());
  sounds->log.clear();
  Helpers::paly("click", 3);
  EXPECT_EQ(sounds->log, (std::vector<std::string>{"play click x3"}));
  // The toggles are unwired: a press no longer switches anything.
  press(s.panelMusic);
  // The flag was already false, and a toggle still wired would have flipped it to true.
  EXPECT_FALSE(Helpers::d_Music);
}

TEST_F(StudioToggles, AChoiceCarriesToTheNextGameScreen) {
  auto first = newGameScreen();
  press(first.panelSound);
  press(first.panelMusic);
  Helpers::remove();
  sounds->log.clear();
  auto second = newGameScreen();
  EXPECT_EQ(frames(second), (std::vector<int>{2, 2, 2, 2}));
  // With music off, a new screen does not even send a stop; the log was cleared after remove(), so
  // it covers this creation alone.
  EXPECT_TRUE(sounds->log.empty());
  press(second.screenSound);
  EXPECT_EQ(sounds->log, (std::vector<std::string>{"stop all", "play GameStart x9999"}));
}

TEST_F(StudioToggles, SlideMatchPlaysItsOwnMusicAndOnlyThePanelShowsTheHand) {
  // The build has to change before the screen is made, because setMc picks the music and the hand
  // cursor from it.
  freshLoad(studio::Build::slideMatch());
  auto s = newGameScreen();
  EXPECT_EQ(sounds->log.back(), "play Game x9999");
  EXPECT_TRUE(s.panelSound->buttonMode);
  EXPECT_FALSE(s.screenSound->buttonMode);
  EXPECT_TRUE(Helpers::Musicflag);
}

} // namespace
