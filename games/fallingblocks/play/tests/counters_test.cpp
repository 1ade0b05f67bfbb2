// The counters' texts, their rolling, the clock's last seconds, and that a
// counter redraws only on frames in which what it shows changes.
#include "play_fixture.hpp"

#include "counters.hpp"

namespace fallingblocks::test {
namespace {

// The kit is one static object shared by the whole run, while googletest builds a new fixture for
// each test, so the host's log and effects start empty.
class Counters : public ::testing::Test {
protected:
  SharedKit& shared = SharedKit::get();
  RecordingHost host;
};

TEST(CounterRounds, OneRoundPerNominalFrameStartedAtLeastOne) {
  // The expected rounds are the step rounded up, with a floor of one: 2.5 gives 3, and 0 still
  // gives 1.
  const std::pair<double, int> cases[] = {{0, 1}, {1, 1}, {1.5, 2}, {2, 2}, {2.5, 3}, {4, 4}};
  for (auto [step, rounds] : cases) EXPECT_EQ(counterRounds(step), rounds) << step;
}

// Score and coins: value shown before, new target, frames at step 1, text
// after each frame.
TEST_F(Counters, ScoreAndCoinsRollColumnByColumnAndOnlyCoinsRollDown) {
  const struct {
    const char* name;
    RollingCounter::Kind kind;
    int from, to;
    std::vector<std::string> texts;
  } cases[] = {
      {"a new game", RollingCounter::SCORE, -1, 0, {"000000"}},
      {"1230 up", RollingCounter::SCORE, 0, 1230,
       {"001000", "001100", "001200", "001210", "001220", "001230", "001230"}},
      {"score grows a digit", RollingCounter::SCORE, 999999, 1000000, {"1000000"}},
      {"score never rolls down", RollingCounter::SCORE, 500, 300, {"000500", "000500"}},
      {"coins pay 140", RollingCounter::COINS, 1000, 860, {"000900", "000890", "000880", "000870", "000860"}},
  };
  for (const auto& c : cases) {
    RollingCounter counter(c.kind, shared.labels, shared.resources);
    // A negative from leaves the counter as it was constructed. setValueX puts the starting value
    // in place without a roll, so the first text checked is the first rolled step.
    if (c.from >= 0) counter.setValueX(c.from);
    counter.setValue(c.to);
    // The highest differing column moves first: 0 to 1230 takes one thousand, two hundreds, then
    // three tens, and the seventh frame must stay put. Coins go from 1000 to 900 and then down by
    // tens, as another hundred would pass 860.
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      counter.update(1);
      EXPECT_EQ(counter.field().text(), c.texts[i]) << c.name << " frame " << i;
    }
  }
}

TEST_F(Counters, ACounterRedrawsOnlyWhenItsValueChanges) {
  RollingCounter score(RollingCounter::SCORE, shared.labels, shared.resources);
  int drawn = score.field().redraws();
  for (int i = 0; i < 50; ++i) score.update(1);
  EXPECT_EQ(score.field().redraws(), drawn) << "an unchanged counter costs nothing";
  score.setValue(30);
  for (int i = 0; i < 50; ++i) score.update(1);
  // From 0 to 30 the roll is 10, 20, 30: three redraws, and none for the other 47 updates.
  EXPECT_EQ(score.field().redraws(), drawn + 3);

  Clock clock(shared.labels, shared.resources, host);
  drawn = clock.field().redraws();
  for (int i = 0; i < 30; ++i) clock.setValue(150, 1, true);
  EXPECT_EQ(clock.field().redraws(), drawn + 1);
  EXPECT_EQ(clock.field().text(), "2:30");

  BlocksLeftToRemove target(0, shared.labels, shared.resources);
  target.setValue(12);
  // The roll and the flash have to be over before the baseline is read, or their redraws would be
  // counted as idle ones.
  for (int i = 0; i < 40; ++i) target.update(1);
  drawn = target.field().redraws();
  for (int i = 0; i < 40; ++i) target.update(1);
  EXPECT_EQ(target.field().redraws(), drawn);
}

TEST(ClockText, MinutesUnpaddedAndSecondsInTwoDigits) {
  const std::pair<int, const char*> cases[] = {{150, "2:30"}, {9, "0:09"}, {0, "0:00"}, {600, "10:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(Clock::timeText(seconds), text);
}

TEST_F(Counters, TheLastTenSecondsTickLouderEachSecondInTheSecondFont) {
  Clock clock(shared.labels, shared.resources, host);
  // Indexed by the second shown, in frames of step 1. From 1 to 10 the length is 28 - 2 * seconds,
  // so 26 at 1 and 8 at 10; 0 stands apart with 19.
  const int pulse[11] = {19, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8};
  clock.setValue(11, 1, true);
  EXPECT_TRUE(host.effects.empty());
  for (int seconds = 10; seconds >= 0; --seconds) {
    host.effects.clear();
    clock.setValue(seconds, 1, true);
    ASSERT_EQ(host.effects.size(), 1u) << seconds;
    EXPECT_EQ(host.effects[0], std::make_pair(int(PlayHost::FX_TIME), 90 - 8 * seconds)) << seconds;
    int frames = 0;
    // The pulse advances through further setValue calls with the same second. The limit of 100
    // turns a pulse that never ends into a failed check instead of a hang.
    while (clock.pulsing() && frames < 100) {
      clock.setValue(seconds, 1, true);
      ++frames;
    }
    EXPECT_EQ(frames, pulse[seconds]) << seconds;
  }
  // Seconds 10 down to 0 make eleven requests, so the repeated calls within a second must not ask
  // for the song again.
  EXPECT_EQ(host.count("song" + std::to_string(PlayHost::MUSIC_TIME)), 11);
  // While the bonus is counted down the clock is quiet.
  Clock quiet(shared.labels, shared.resources, host);
  // The first clock wrote to the same host, so its entries have to go before silence can be
  // checked.
  host.log.clear();
  quiet.setValue(5, 1, false);
  EXPECT_FALSE(quiet.pulsing());
  EXPECT_TRUE(host.log.empty());
}

TEST_F(Counters, ATargetCountsDownFlashesAndShowsTheCheckMark) {
  BlocksLeftToRemove target(2, shared.labels, shared.resources);
  EXPECT_TRUE(target.checkShown()) << "a new counter shows the check mark";
  target.setValue(25);
  for (int i = 0; i < 8; ++i) target.update(1);
  EXPECT_EQ(target.field().text(), "25") << "10, 20, then ones";
  EXPECT_FALSE(target.overlayShown());
  target.subtract(30);
  EXPECT_EQ(target.target(), 0) << "never below 0";
  EXPECT_TRUE(target.overlayShown()) << "the overlay shows at once";
  // From 25 the roll down takes two tens, 15 and 5, and then ones. update() returns false
  // throughout, because the flash is still to fade.
  const int shown[] = {15, 5, 4, 3, 2, 1, 0};
  for (int value : shown) {
    EXPECT_FALSE(target.update(1));
    EXPECT_EQ(target.shown(), value);
    if (value > 0) {
      EXPECT_EQ(target.flashOpacity(), 0.95);
    }
  }
  EXPECT_TRUE(target.checkShown());
  // The loop counts the updates that return false; starting at 1 adds the last one, which returns
  // true.
  int frames = 1;
  while (!target.update(1)) ++frames;
  EXPECT_NEAR(frames, 19, 1) << "the flash fades over 20 steps";
}

TEST_F(Counters, TargetsOfOneHundredAndMoreShowAllThreeDigitsInsideTheField) {
  BlocksLeftToRemove target(0, shared.labels, shared.resources);
  target.setValue(108);
  // A step of 4 runs four rounds in one call: 100, 101, 102, 103. The two calls below have eight
  // rounds for the five that remain.
  target.update(4);
  EXPECT_EQ(target.field().text(), "103") << "100, then ones";
  target.update(4);
  target.update(4);
  EXPECT_EQ(target.field().text(), "108");
  const auto& picture = *target.field().node()->bitmapData;
  // The picture must be at least as wide as the text, or the third digit would be cut off.
  EXPECT_GE(picture.width(), shared.fonts.get(FONT_MAIN).getWidth("108"));
  target.setValue(7);
  for (int i = 0; i < 40; ++i) target.update(1);
  EXPECT_EQ(target.field().text(), "07");
}

TEST_F(Counters, ThePanelShowsOnlyColoursWithTargetsCentredAndRunsTheBanner) {
  BlocksLeftPanel panel(shared.labels, shared.resources);
  TypeTable targets{};
  // -1 marks a colour without a target, which gets no counter; 0 would be a target already met.
  targets.fill(-1);
  targets[2] = 10;
  targets[5] = 4;
  panel.setBlocksLeftToRemove(targets);
  EXPECT_EQ(panel.numChildren(), 2u);
  EXPECT_EQ(panel.x, std::trunc((SCREEN_WIDTH - panel.width()) / 2));
  panel.removedBlocks(BLOCK_TYPE_GREY, 5);
  panel.removedBlocks(5, 4);
  // Counters are indexed by block type less one: type 5 is counter 4 and type 2 is counter 1. The
  // 10 left on the latter shows that removing grey blocks changed nothing there.
  EXPECT_EQ(panel.counter(4).target(), 0);
  EXPECT_EQ(panel.counter(1).target(), 10);
  panel.allCompleted();
  EXPECT_EQ(panel.bannerState(), 1);
  // The banner waits while a counter flashes, then rises at 0.2 a step.
  for (int i = 0; i < 40; ++i) panel.update(1);
  EXPECT_GT(panel.banner()->alpha, 1);
  panel.finishCompleted();
  for (int i = 0; i < 200 && panel.bannerState() != 0; ++i) panel.update(1);
  EXPECT_EQ(panel.bannerState(), 0);
}

} // namespace
} // namespace fallingblocks::test
