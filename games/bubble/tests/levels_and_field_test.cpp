// Levels, the making of the field, its descent and the phases of a level on
// the game clock.
#include "config.hpp"
#include "field_fixture.hpp"
#include "levels.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace bubble;
using bubble_test::FieldRig;
constexpr double RS = Config::ROW_SPACING;

TEST(BubbleLevelsTest, RowsColoursAndSpeedPerLevel) {
  struct Case {
    int level;
    bool arcade;
    int rows, colours;
    double speed;
  } cases[] = {
      {1, false, 5, 3, 2.75},  {2, false, 7, 3, 2.95},  {3, false, 9, 4, 3.15},     {4, false, 11, 4, 3.35},
      {5, false, 13, 5, 3.55}, {6, false, 15, 5, 3.75}, {7, false, 17, 6, 3.95},    {8, false, 19, 6, 4.15},
      {9, false, 21, 7, 4.35}, {12, false, 27, 7, 4.95}, {1, true, 2999, 3, 2.75}, {2, true, 3001, 3, 2.95},
  };
  // Classic rows are 2 * level + 3 and the speed is 2.75 + 0.2 * (level - 1). A colour is added at
  // every second level, from 3 up to 7, where it stays: level 12 has 27 rows, 7 colours and speed
  // 4.95. Arcade starts from 2999 rows and also grows by two a level.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.arcade ? " arcade" : " classic"));
    LevelParams p = levelParams(c.level, c.arcade);
    EXPECT_EQ(p.rows, c.rows);
    EXPECT_EQ(p.colours, c.colours);
    EXPECT_NEAR(p.speed, c.speed, 1e-9);
  }
}

TEST(BubbleFieldTest, ClassicLevelsStartWithTheirBottomRowsOnScreenAndEveryNearRowMade) {
  for (int level : {1, 2, 9}) {
    SCOPED_TRACE(level);
    // A draw of 0.999 picks the highest colour allowed, so a range one too wide would show up in
    // the grid.
    FieldRig rig(false, 0.999);
    rig.field->startLevel(level);
    const Field& f = *rig.field;
    LevelParams p = levelParams(level, false);
    ASSERT_EQ(f.grid().rows(), p.rows);
    // The top lies six rows less than the level's height above the field's edge. Level 9 with 21
    // rows starts 15 rows up, while level 1 with 5 rows starts one row down.
    EXPECT_NEAR(f.grid().topY(), -(p.rows - 6) * RS, 1e-9);
    EXPECT_EQ(f.descent().weightY(), f.grid().topY());
    EXPECT_EQ(f.groups().lastFullRow(), p.rows - 1);
    for (const auto& r : f.grid().colours())
      for (int colour : r) EXPECT_EQ(colour, p.colours - 1) << "drawn from the level's colours only";
    // Made: the rows on screen and the one above the top edge.
    int firstMade = std::max(0, int(std::floor(-f.grid().topY() / RS)) - 1);
    // For level 9 the top is 15 rows up, so making starts at row 14 and row 13 has no ball yet.
    // For levels 1 and 2 the formula gives -2 and 0, and the limit at zero means every row is
    // made.
    EXPECT_EQ(f.grid().ballGeneratedRow(), firstMade);
    EXPECT_EQ(f.grid().ballAt({0, firstMade}) != 0, true);
    if (firstMade > 0) {
      EXPECT_EQ(f.grid().ballAt({0, firstMade - 1}), 0);
    }
    EXPECT_EQ(rig.events.log.front(), "0 level " + std::to_string(level));
  }
  FieldRig two;
  two.field->startLevel(2);
  EXPECT_NEAR(two.field->grid().centre({0, 0}).y, -11, 0.1) << "row 0 mostly above the top edge, and made";
  EXPECT_EQ(two.field->grid().ballGeneratedRow(), 0);
}

TEST(BubbleFieldTest, ArcadeColoursGrowTowardsTheTopAndOnlyTheBottomSevenRowsAreMade) {
  FieldRig rig(true, 0.999); // always the highest colour of the row's range
  rig.field->startLevel(1);
  const Field& f = *rig.field;
  ASSERT_EQ(f.grid().rows(), 2999);
  // Counts rows from the bottom, starting at 1: 1 is row 2998, the last, and 2999 is row 0.
  auto colourOf = [&](int fromBottom) { return f.grid().colours()[std::size_t(2999 - fromBottom)][0]; };
  EXPECT_EQ(colourOf(1), 2);
  EXPECT_EQ(colourOf(10), 2);
  EXPECT_EQ(colourOf(11), 3) << "the fourth colour first in the eleventh row from the bottom";
  EXPECT_EQ(colourOf(28), 3);
  EXPECT_EQ(colourOf(29), 4);
  EXPECT_EQ(colourOf(65), 6);
  EXPECT_EQ(colourOf(2999), 6);
  // Rows 2992 to 2998 have balls; the thousands above them exist as colours alone.
  EXPECT_EQ(f.grid().ballGeneratedRow(), 2999 - 7);
  EXPECT_EQ(f.phase(), Field::Phase::Play) << "arcade play starts at once";
  // The seven made rows all lie in the range whose highest colour is 2, so just one colour has
  // appeared.
  EXPECT_EQ(f.descent().noOfTypes(), 1) << "the colours made so far";
}

TEST(BubbleFieldTest, ArcadeSpeedsUpAfterFiftySecondsOfUnpausedPlayWithoutAJump) {
  FieldRig rig(true);
  Field& f = *rig.field;
  f.startLevel(1);
  // 20 s before the pause and 29.998 s after it make 49.998 s of play, 2 ms short of the change.
  // The 30 s spent paused would have triggered it long before if they counted.
  rig.run(20000);
  // A pause holds the ceiling and the count to the speed-up.
  rig.paused = true;
  double held = f.grid().topY(), speedTime = f.descent().speedTime();
  rig.run(30000);
  EXPECT_EQ(f.grid().topY(), held);
  EXPECT_EQ(f.descent().speedTime(), speedTime);
  rig.paused = false;
  rig.run(29998);
  EXPECT_NEAR(f.descent().moveSpeed(), 2.75, 1e-9) << "fifty seconds of play have not passed yet";
  double before = f.grid().topY();
  rig.run(4);
  EXPECT_NEAR(f.descent().moveSpeed(), 2.95, 1e-9);
  // Four ticks straddle the change, two at each speed, hence the mean of 2.85. Working out the
  // whole 50 s anew at the higher speed would throw the ceiling down by 10.
  EXPECT_NEAR(f.grid().topY() - before, 0.004 * 2.85, 0.0015) << "the ceiling keeps its place at the change";
  before = f.grid().topY();
  rig.run(1000);
  EXPECT_NEAR(f.grid().topY() - before, 2.95, 1e-6) << "and moves faster from then on";
  // The count runs down in seconds and starts again from 50 at the change; about one second of it
  // is used up here.
  EXPECT_NEAR(f.descent().speedTime(), 49, 0.01);
}

TEST(BubbleFieldTest, ClassicLevelOneLeftIdleEndsInGameOverTheFallTheAdAndTheScorePage) {
  FieldRig rig;
  Field& f = *rig.field;
  f.startLevel(1);
  EXPECT_NEAR(f.grid().topY(), RS, 1e-9);
  // The bottom edge of the fifth row starts near y 160, well above the line at 345.
  EXPECT_NEAR(f.grid().topY() + 4 * RS + 30, 160, 1);
  rig.run(999);
  EXPECT_EQ(f.phase(), Field::Phase::LevelMessage);
  EXPECT_FALSE(f.input().inputBound());
  rig.run(1);
  EXPECT_EQ(f.phase(), Field::Phase::Play);
  EXPECT_TRUE(f.input().inputBound());
  // Long enough to take in the crossing at about 68.3 s, the fall and the second of waiting after
  // it.
  rig.run(80000);
  // The line is crossed when the ceiling has come down 345 - 30 - 5 rows.
  long crossing = long(std::ceil(1000 + (345 - 30 - 5 * RS) / 2.75 * 1000));
  // At the crossing the ceiling is near y 211. It falls the remaining 134 or so at 500 units a
  // second, which takes about 0.27 s, rounded up to the next tick.
  long fallEnd = crossing + long(std::ceil((345 - (RS + 2.75 * (crossing - 1000) / 1000)) * 1000 / 500));
  // The size is asserted first because the entries are read by index; it also rules out a repeated
  // or extra request.
  ASSERT_EQ(rig.events.log.size(), 6u);
  EXPECT_EQ(rig.events.log[0], "0 level 1");
  EXPECT_EQ(rig.events.log[1], "1000 hide");
  EXPECT_EQ(rig.events.log[2], std::to_string(crossing) + " state game_end");
  EXPECT_EQ(rig.events.log[3], std::to_string(crossing) + " game over");
  EXPECT_EQ(rig.events.log[4], std::to_string(fallEnd) + " ad gameOver");
  EXPECT_EQ(rig.events.log[5], std::to_string(fallEnd + 1000) + " play again");
  EXPECT_NEAR(f.descent().weightY(), 345, 1e-9) << "the fall ends with the ceiling on the launcher's line";
  EXPECT_EQ(f.shooter().ballToShoot(), 0);
  EXPECT_EQ(f.shooter().nextBallToShoot(), 0);
  EXPECT_EQ(rig.events.count(Sound::GameOver), 1);
  // Fixed bounds, so that a change to the row spacing which moves the formula and the game
  // together is still noticed.
  EXPECT_GT(crossing, 67000);
  EXPECT_LT(crossing, 68500);
}

TEST(BubbleFieldTest, AnAttachmentThatAddsARowBelowTheLineEndsTheGameInTheSameStep) {
  FieldRig rig;
  Field& f = *rig.field;
  // The single row ends at about 320, above the line at 345. A second row ends one unit past the
  // line, so adding it must end the game without waiting for the descent.
  f.setGrid({bubble_test::row(14, {0}, 0)}, 345 - 30 - RS + 1);
  f.startPlay();
  // Shows that the first row alone does not end the game.
  ASSERT_EQ(f.phase(), Field::Phase::Play);
  // The shot starts 8 below the ball at column 0, already close enough to stick on the first
  // ticks.
  f.flight().launch(1, {15, 345 - 30 - 2}, 0);
  rig.run(5);
  EXPECT_EQ(f.grid().rows(), 2) << "the shot stuck below the row";
  EXPECT_EQ(f.phase(), Field::Phase::GameOverFall);
}

TEST(BubbleFieldTest, APauseOfAnyLengthLeavesTheCeilingWhereItWas) {
  FieldRig rig;
  Field& f = *rig.field;
  f.startLevel(3);
  rig.run(5000);
  rig.paused = true;
  double held = f.grid().topY();
  // Were this time counted, the ceiling would jump by about 389 at the resume, at 3.15 units a
  // second.
  rig.run(123456);
  EXPECT_EQ(f.grid().topY(), held);
  rig.paused = false;
  rig.run(1000);
  EXPECT_NEAR(f.grid().topY(), held + 3.15, 1e-6);
}

TEST(BubbleFieldTest, TheAimIsStraightUpUntilThePointerIsSeenAndBelowTheLauncherItClampsBySide) {
  FieldRig rig;
  Field& f = *rig.field;
  f.startLevel(1);
  rig.run(1000);
  EXPECT_EQ(f.shooter().launcher().angle(), 0);
  // The launcher stands at page x 330, stage x 563.2.
  const double launcherStageX = (Config::FIELD_X + 210) * Config::PAGE_SCALE_X;
  // Stage y 599 is below the launcher, where a true angle would point downwards. The aim goes to
  // the limit of 80 degrees on the pointer's side instead.
  f.input().pointerMove(launcherStageX - 100, 599);
  EXPECT_EQ(f.shooter().launcher().angle(), -80);
  f.input().pointerMove(launcherStageX + 100, 599);
  EXPECT_EQ(f.shooter().launcher().angle(), 80);
  f.input().pointerMove(launcherStageX, 100);
  EXPECT_NEAR(f.shooter().launcher().angle(), 0, 1e-9);
  // The earlier aim of 0 has to survive; following this point would swing the launcher to the
  // right.
  f.input().pointerMove(2000, 100);
  EXPECT_NEAR(f.shooter().launcher().angle(), 0, 1e-9) << "a move outside the stage is not an aim";
  f.input().shootBall(launcherStageX, 100);
  int shot = f.flight().shootingBall();
  ASSERT_NE(shot, 0);
  EXPECT_FALSE(std::isnan(f.balls().at(shot).speedX));
  // Up is negative y, so a straight shot carries its whole speed of 1000 there.
  EXPECT_NEAR(f.balls().at(shot).speedY, -1000, 1e-9);
  f.input().shootBall(launcherStageX, 100);
  EXPECT_EQ(f.flight().shootingBall(), shot) << "a release during a flight is dropped";
}

TEST(BubbleFieldTest, HeldKeysSlideTheLauncherOnlyWhenTheAimIsUpdatedAndLeftWinsOverRight) {
  FieldRig rig;
  Field& f = *rig.field;
  f.startLevel(1);
  rig.run(1000);
  double start = f.shooter().launcher().x();
  // 65 asks for left and 39 for right, and both stay held until the release further down.
  f.input().keyDown(65);
  f.input().keyDown(39);
  rig.run(100);
  EXPECT_EQ(f.shooter().launcher().x(), start) << "the frame step does not slide the launcher";
  // The slide is worked out when a pointer move updates the aim, so this call, and not the time
  // that passed, moves the launcher.
  f.input().pointerMove(500, 100);
  EXPECT_LT(f.shooter().launcher().x(), start);
  double after = f.shooter().launcher().x();
  f.input().keyUp(65);
  // Lets a little time pass with only right held before the next aim update.
  rig.run(1);
  f.input().pointerMove(500, 100);
  // The launcher need not have turned round yet, just not gone further left, so standing still
  // passes too.
  EXPECT_GE(f.shooter().launcher().x(), after - 1e-9) << "right alone brakes the slide to the left";
}

TEST(BubbleFieldTest, TheLaunchersColourIsAlwaysOneTheDrawCanUseAndTheDrawAlwaysEnds) {
  // A source that only ever gives colour 0, on a field that holds only colour 2.
  FieldRig rig(false, 0.0);
  Field& f = *rig.field;
  f.setGrid({bubble_test::row(14, {0, 1, 2}, 2)}, 0);
  f.startPlay();
  // Drawing again until a usable colour came up would never end with this source, so the result
  // must come from the colours on the field.
  EXPECT_EQ(f.balls().at(f.shooter().ballToShoot()).type, 2);
  EXPECT_EQ(f.balls().at(f.shooter().nextBallToShoot()).type, 2);
  // No made ball left, nor any colour in the grid: the draw still ends.
  FieldRig empty(false, 0.0);
  empty.field->setGrid({bubble_test::row(14, {}, 0)}, 0, 3);
  empty.field->startPlay();
  // With no colour on the field to match, the drawn colour 0 is taken as it is.
  EXPECT_EQ(empty.field->balls().at(empty.field->shooter().ballToShoot()).type, 0);
}

} // namespace
