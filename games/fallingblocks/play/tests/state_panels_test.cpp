// The three state panels on their own, in the language they are given.
#include "play_fixture.hpp"

#include "state_panels.hpp"

#include "qf/input_events.hpp"

namespace fallingblocks::test {
namespace {

// GoogleTest builds a new fixture for each test, so the stage, the cursor and the calls recorded
// by the host start afresh, while labels and resources come from SharedKit. The stage must stay
// declared before the cursor, which is constructed from it.
class StatePanels : public ::testing::Test {
protected:
  SharedKit& shared = SharedKit::get();
  qf::Stage stage{SCREEN_WIDTH, SCREEN_HEIGHT};
  Cursor cursor{stage};
  RecordingHost host;
  PlayKit kit() { return {shared.labels, shared.resources, cursor, host}; }
  // The cast to a reference throws if the child is not a Label, and at(0) throws if it has no
  // lines, so a wrong panel layout fails the test instead of reading bad memory.
  static std::string firstLine(const qf::DisplayObject& label) {
    return dynamic_cast<const Label&>(label).lineTexts().at(0);
  }
};

TEST_F(StatePanels, TheIntroFliesInHoldsTwoHundredMillisecondsAndFliesOut) {
  GetReady panel(kit());
  panel.show(ES, 12);
  ASSERT_EQ(panel.numChildren(), 2u);
  EXPECT_EQ(firstLine(*panel.getChildAt(1)), "NIVEL 12");
  EXPECT_LT(panel.getChildAt(1)->x, 0) << "it starts off screen to the left";
  std::vector<int> states;
  double waited = 0;
  int frames = 0;
  // The cap of 200 frames keeps a panel that never finishes from hanging the run; the state check
  // below then fails.
  while (!panel.update(1, FRAME_TIME_MS) && frames < 200) {
    // The state is read after the update, so a frame counts when it ends in state 2. That can be
    // off by a frame, hence the tolerance of one FRAME_TIME_MS.
    if (panel.getState() == 2) waited += FRAME_TIME_MS;
    ++frames;
  }
  EXPECT_EQ(panel.getState(), 6);
  EXPECT_EQ(panel.numChildren(), 0u);
  EXPECT_NEAR(waited, 200, FRAME_TIME_MS);
  EXPECT_EQ(host.played(PlayHost::FX_READY2), 1);
  EXPECT_EQ(host.played(PlayHost::FX_HELP_SELECTED), 4);
}

TEST_F(StatePanels, TheLevelEndPanelNamesTheLevelInItsLanguageAndCountsItsOwnTotals) {
  LevelCompleted panel(kit());
  panel.show(ES, 12, false, false);
  EXPECT_EQ(firstLine(*panel.getChildAt(0)), "¡NIVEL 12 COMPLETADO!");
  panel.show(EN, 3, true, false);
  while (panel.getState() == 0) panel.update(1, LevelCompleted::EVENT_NONE);
  // Ninety second events must read as 1:30, and 900 coins makes ten for each second at the doubled
  // rate.
  for (int i = 0; i < 90; ++i) panel.update(1, LevelCompleted::EVENT_SECOND);
  EXPECT_EQ(panel.coinsText(), "1:30 = 900 |COB") << "an emptied board pays double";
  panel.update(1, LevelCompleted::EVENT_CELL);
  panel.update(1, LevelCompleted::EVENT_CELL);
  EXPECT_EQ(panel.scoreText(), "200 points") << "without the count on an emptied board";
  EXPECT_FALSE(panel.continueButton()->visible) << "hidden until the tally is over";
  panel.update(1, LevelCompleted::EVENT_NONE);
  EXPECT_TRUE(panel.continueButton()->visible);
}

TEST_F(StatePanels, TheGameOverPanelZoomsItsWordsInThenAsksForTheAdOnceAfterOk) {
  GameOver panel(kit());
  panel.show(EN, MenuText::NO_POSSIBLE_MOVES);
  auto reason = panel.getChildAt(0), title = panel.getChildAt(1);
  EXPECT_EQ(reason->scaleX, 2);
  int frames = 0;
  // The title is the last to reach its final scale, so waiting for it covers both zooms.
  while (title->scaleX > 1 && frames < 100) {
    EXPECT_FALSE(panel.update(1));
    ++frames;
  }
  EXPECT_NEAR(frames, 20, 2) << "about ten steps for each";
  EXPECT_EQ(reason->scaleX, 1);
  EXPECT_LT(reason->y + reason->height(), title->y + 1) << "the reason stands above the title";
  for (int i = 0; i < 12; ++i) panel.update(1);
  EXPECT_GE(panel.okButton()->alpha, 1);
  panel.okButton()->dispatchEvent(qf::MouseEvent(qf::MouseEvent::CLICK, true, 0, 0, 0, 0));
  EXPECT_EQ(host.count("ad"), 0) << "the request waits for the next update";
  EXPECT_TRUE(panel.update(1));
  // A second update still reports the end but must not ask for the ad again, so the count stays at
  // 1.
  EXPECT_TRUE(panel.update(1));
  EXPECT_EQ(host.count("ad"), 1);
  EXPECT_EQ(panel.numChildren(), 0u);
}

} // namespace
} // namespace fallingblocks::test
