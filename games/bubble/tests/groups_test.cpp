// Groups, drops, their scores, the win stars and the next level.
#include "config.hpp"
#include "field_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace bubble;
using bubble_test::FieldRig;
using bubble_test::row;

std::vector<int> full(int length, int colour) { return std::vector<int>(std::size_t(length), colour); }

TEST(BubbleGroupsTest, GroupsAndDropsScoreAsTheyShould) {
  std::vector<int> top3 = row(14, {0, 1, 2}, 1);
  // With column 3 filled, the ball at column 2 of the row below would still hang from it once the
  // group has burst, and the drop counts would be wrong.
  for (int c = 4; c < 14; ++c) top3[std::size_t(c)] = 0; // held, column 3 left open
  struct Case {
    const char* what;
    std::vector<std::vector<int>> grid;
    long long score;
    int dropped, gliss;
  } cases[] = {
      {"a group of three", {top3}, 100, 0, 0},
      {"a group of seven", {[] {
                              auto r = full(14, 0);
                              for (int c = 0; c < 7; ++c) r[std::size_t(c)] = 1;
                              return r;
                            }()},
       300, 0, 0},
      {"two of a colour: nothing, though a ball hangs unheld below",
       {row(14, {0, 1}, 1), row(13, {5}, 2)}, 0, 0, 0},
      {"seven dropped balls: 350 and no glissando",
       {top3, row(13, {0, 1, 2}, 2), row(14, {0, 1, 2, 3}, 2)}, 100 + 350, 7, 0},
      {"eight dropped balls: 800 with the glissando",
       {top3, row(13, {0, 1, 2}, 2), row(14, {0, 1, 2, 3}, 2), row(13, {0}, 2)}, 100 + 800, 8, 1},
  };
  // Three balls score 100 and each further one 50, so seven give 100 + 4 * 50 = 300. Seven dropped
  // balls bring 50 each, but eight bring 100 each, 800 in all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldRig rig;
    Field& f = *rig.field;
    f.setGrid(c.grid, 0);
    // Taken before the check, so that a group too small to burst can be shown to remove no ball,
    // not even the unheld one: balls fall only after a burst.
    std::size_t before = f.balls().records().size();
    f.checkDestroy({0, 0});
    EXPECT_EQ(f.score(), c.score);
    EXPECT_EQ(rig.events.lastScore, c.score);
    EXPECT_EQ(int(f.balls().droppingBalls().size()), c.dropped);
    EXPECT_EQ(rig.events.count(Sound::Gliss), c.gliss);
    EXPECT_EQ(rig.events.count(Sound::Group), c.score > 0 ? 1 : 0);
    if (c.score == 0) {
      EXPECT_EQ(f.balls().records().size(), before);
    }
    // No tick has run since the drop, so each fall must start from the height at which the ball
    // hung.
    for (int id : f.balls().droppingBalls()) EXPECT_EQ(f.balls().at(id).startY, f.balls().at(id).y);
  }
}

TEST(BubbleGroupsTest, AShotThatLandsBesideItsColourInPlayBurstsTheGroupAndAnEmptyFieldWins) {
  FieldRig rig(false, 0.0); // every drawn ball of colour 0
  Field& f = *rig.field;
  f.setGrid({row(14, {6, 7}, 0)}, 0, 1);
  f.startPlay();
  // Pointer input is in stage units, so the launcher's field x of 210 is shifted by the field's
  // place on the page and then scaled.
  const double launcherStageX = (Config::FIELD_X + 210) * Config::PAGE_SCALE_X;
  // The pointer straight above the launcher sends the shot up between the balls at x 195 and 225.
  // It sticks at column 6 of row 1, which touches both, and makes a group of three.
  f.input().shootBall(launcherStageX, 100);
  // Stops on the tick that leaves play. Running on into the win phase would add star points and
  // spoil the exact score of 100.
  for (int ms = 0; ms < 400 && f.phase() == Field::Phase::Play; ++ms) rig.run(1);
  EXPECT_EQ(rig.events.count(Sound::Hit), 1);
  EXPECT_EQ(f.score(), 100);
  EXPECT_EQ(f.grid().rows(), 0);
  EXPECT_EQ(f.phase(), Field::Phase::Win);
}

TEST(BubbleGroupsTest, ABallAboveTheTopEdgeJoinsNoGroup) {
  // With the top at -40 the first row's centres lie at -25, wholly out of view, and the two balls
  // of row 1 are too few alone. At -20 the centres are at -5, partly in view, so all four count:
  // 100 + 50.
  for (auto [topY, score] : {std::pair{-40.0, 0LL}, {-20.0, 150LL}}) {
    SCOPED_TRACE(topY);
    FieldRig rig;
    rig.field->setGrid({row(14, {0, 1}, 1), row(13, {0, 1}, 1)}, topY);
    rig.field->checkDestroy({0, 1});
    EXPECT_EQ(rig.field->score(), score);
  }
}

TEST(BubbleGroupsTest, AGroupThatTakesTheWholeFirstUntouchedRowDropsEverythingBelowIt) {
  FieldRig rig;
  Field& f = *rig.field;
  // Row 0 untouched and full; row 1 entirely of the group's colour.
  f.setGrid({full(14, 0), full(13, 1), row(14, {3, 4, 5}, 2), row(13, {3}, 2)}, 0);
  f.groups().setLastFullRow(0);
  f.checkDestroy({0, 1});
  // The thirteen balls of row 1 give 100 for three and 50 for each of the other ten. Without that
  // row, the three balls of row 2 and the one of row 3 have no link to the top and fall for 50
  // each.
  EXPECT_EQ(f.score(), 100 + 10 * 50 + 4 * 50);
  EXPECT_EQ(f.balls().droppingBalls().size(), 4u);
  EXPECT_EQ(f.grid().rows(), 1) << "the empty rows below went";
  EXPECT_EQ(f.groups().lastFullRow(), 0);
}

TEST(BubbleGroupsTest, ExplodingClipsTurnAndShrinkThenGo) {
  FieldRig rig;
  Field& f = *rig.field;
  f.setGrid({row(14, {0, 1, 2}, 1), full(13, 0)}, 0);
  f.startPlay();
  f.checkDestroy({0, 0});
  ASSERT_EQ(f.balls().explodes().size(), 3u);
  // The id is copied because the list is empty by the end, when the ball's record must be gone
  // too.
  int clip = f.balls().explodes().front();
  EXPECT_EQ(f.balls().at(clip).layer, Layer::Explodes);
  // Halfway through its 200 ms a clip has turned 45 degrees and shrunk to half its size.
  rig.run(100);
  EXPECT_NEAR(f.balls().at(clip).rotation, 45, 1e-9);
  EXPECT_NEAR(f.balls().at(clip).scale, 0.5, 1e-9);
  rig.run(100);
  EXPECT_TRUE(f.balls().explodes().empty());
  EXPECT_EQ(f.balls().records().count(clip), 0u);
}

TEST(BubbleGroupsTest, TheLastGroupLightsTheStarsThenTheNextLevelKeepsTheScore) {
  struct Case {
    double topY;
    std::size_t stars;
    long long bonus;
  } cases[] = {{100, 112, 1680}, {320, 14, 210}};
  // Rows of 14 stars are stacked from y 330 upwards, 30 apart, while they lie below the ceiling. A
  // ceiling at 100 leaves room for 330 up to 120, eight rows or 112 stars; at 320 just one row
  // fits. Each star is worth 15 points.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topY);
    FieldRig rig;
    Field& f = *rig.field;
    f.setGrid({row(14, {0, 1, 2}, 1)}, c.topY);
    f.startPlay();
    f.checkDestroy({0, 0});
    ASSERT_EQ(f.phase(), Field::Phase::Win);
    EXPECT_EQ(f.grid().rows(), 0);
    EXPECT_FALSE(f.input().inputBound());
    EXPECT_EQ(f.shooter().ballToShoot(), 0);
    ASSERT_EQ(f.stars().size(), c.stars);
    EXPECT_EQ(f.stars()[0].x, 15);
    EXPECT_EQ(f.stars()[0].y, 330);
    EXPECT_EQ(f.stars()[13].x, 405);
    EXPECT_EQ(f.stars().back().y, 330 - 30 * double(c.stars / 14 - 1));
    for (const Star& s : f.stars()) EXPECT_FALSE(s.visible);
    rig.run(5);
    EXPECT_TRUE(f.stars()[0].visible);
    // A lit star fades over 500 ms, so after 5 ms its alpha is 0.99. The second star is still dark
    // because they light in turn.
    EXPECT_NEAR(f.stars()[0].alpha, 1 - 5.0 / 500, 1e-9);
    EXPECT_FALSE(f.stars()[1].visible);
    while (f.phase() == Field::Phase::Win) rig.run(1);
    EXPECT_EQ(f.score(), 100 + c.bonus);
    EXPECT_TRUE(f.stars().empty());
    // The wait after the last star lasts 1000 ms to the tick: 999 must not end it, and one more
    // must.
    rig.run(999);
    EXPECT_EQ(f.phase(), Field::Phase::WinWait);
    rig.run(1);
    EXPECT_EQ(f.phase(), Field::Phase::LevelMessage);
    // The grid was set by hand without starting a level, so the level that follows is the first.
    EXPECT_EQ(f.currentLevel(), 1);
    EXPECT_EQ(f.score(), 100 + c.bonus);
    EXPECT_EQ(rig.events.count(Sound::Win), 1);
  }
}

} // namespace
