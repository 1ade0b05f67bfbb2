// The shot's flight: sub-steps, wall bounces, contact, the stick cell and the ceiling.
#include "config.hpp"
#include "field_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace bubble;
using bubble_test::FieldRig;
using bubble_test::row;
// The vertical distance between row centres, about 26. It is less than the 30 between neighbours
// in a row because hexagonal rows nest into each other.
constexpr double RS = Config::ROW_SPACING;

std::vector<int> full(int length, int colour = 0) { return std::vector<int>(std::size_t(length), colour); }

// The centre of a ball stays between x 15 and 405. A shot moves 1000 units a second, so 0.010 s
// takes it from 400 to 410, and the 5 beyond the wall are folded back to 400 with the sideways
// speed reversed.
TEST(BubbleFlightTest, WallsReflectTheBallAndReverseItsDirection) {
  struct Case {
    double fromX, angle, seconds, x, speedX;
  } cases[] = {
      {20, -90, 0.005, 15, 1000},  // reaches x 15 exactly
      {400, 90, 0.010, 400, -1000}, // at 410 after the sub-step: on from 400, moving left
      {210, 0, 0.016, 210, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromX);
    FieldRig rig;
    // The grid is empty and its ceiling far above the shot, so the walls are all it can meet.
    rig.field->setGrid({}, -1000);
    rig.field->flight().launch(0, {c.fromX, 300}, c.angle);
    int id = rig.field->flight().shootingBall();
    rig.field->flight().moveShootingBall(c.seconds);
    EXPECT_NEAR(rig.field->balls().at(id).x, c.x, 1e-9);
    EXPECT_NEAR(rig.field->balls().at(id).speedX, c.speedX, 1e-9);
  }
}

TEST(BubbleFlightTest, AimedShotsStickInTheCellTheirPathGives) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> grid;
    double fromX, angle;
    Cell cell;
  } cases[] = {
      {"straight up under a full top row: the nearer of the two cells below the hit", {full(14)}, 210, 0, {6, 1}},
      {"off the right wall, moving left: down-left of the hit is nearest", {full(14)}, 210, 45, {8, 1}},
      {"straight up an empty field: the ceiling cell under the ball", {row(14, {}, 0)}, 210, 0, {7, 0}},
      {"beside a lone top ball: down-left is the nearest free cell", {row(14, {7}, 0)}, 215, 0, {6, 1}},
      {"up the left edge", {full(14), full(13)}, 15, 0, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldRig rig;
    Field& f = *rig.field;
    f.setGrid(c.grid, 0);
    // The shot has colour 1 over a grid of colour 0, so the attached ball can be told from the
    // others and completes no group.
    f.flight().launch(1, {c.fromX, 345}, c.angle);
    // The cap of 200 frames ends the loop even if the shot never attaches; the assertion after it
    // then fails instead of the test hanging.
    for (int i = 0; i < 200 && f.flight().shootingBall(); ++i) f.flight().moveShootingBall(1.0 / 60);
    ASSERT_EQ(f.flight().shootingBall(), 0) << "attached";
    // A shot below the last row makes the grid grow. This must hold before the colours are indexed
    // with the expected cell.
    ASSERT_LT(c.cell.r, f.grid().rows());
    EXPECT_EQ(f.grid().colours()[std::size_t(c.cell.r)][std::size_t(c.cell.c)], 1) << c.cell.c << "," << c.cell.r;
    int id = f.grid().ballAt(c.cell);
    ASSERT_NE(id, 0);
    // Contact happens off centre, so the ball has to be moved onto the exact centre of its cell.
    EXPECT_NEAR(f.balls().at(id).x, f.grid().centre(c.cell).x, 1e-9);
    EXPECT_NEAR(f.balls().at(id).y, f.grid().centre(c.cell).y, 1e-9);
    EXPECT_EQ(f.balls().at(id).layer, Layer::Balls);
    EXPECT_EQ(rig.events.count(Sound::Hit), 1);
  }
}

TEST(BubbleFlightTest, TheStickCellFollowsTheDirectionRulesAndTheNearestCandidate) {
  // One ball at (6, 2), centre (195, 15 + 2 * pitch).
  const double cy = 15 + 2 * RS;
  struct Case {
    const char* what;
    double x, y, angle;
    std::optional<Cell> cell;
  } cases[] = {
      {"straight up, right below: the two lower cells are as near, down-right first", 195, cy + 23, 0, Cell{6, 3}},
      {"moving right steeply from the upper left: up-left", 176, cy - 16, 70, Cell{5, 1}},
      {"moving left steeply from the upper right: up-right", 214, cy - 16, -70, Cell{6, 1}},
      {"moving right below 60 degrees from the upper left: left, not up-left", 176, cy - 16, 50, Cell{5, 2}},
      {"at exactly 60 degrees both up-left and down-right are taken", 176, cy - 16, 60, Cell{5, 1}},
      {"too far to touch", 195, cy + 26, 0, std::nullopt},
  };
  // An offset of 19 across and 16 up is 24.8 from the centre and still touches, while 26 does not,
  // so contact needs some overlap of the 30 wide balls.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldRig rig;
    // Two empty rows above the ball give the upper candidates real, free cells to name.
    rig.field->setGrid({row(14, {}, 0), row(13, {}, 0), row(14, {6}, 0)}, 0);
    EXPECT_EQ(rig.field->grid().getStickPosition({c.x, c.y}, c.angle), c.cell);
  }
}

TEST(BubbleFlightTest, AHitCellWithNoFreeCandidateLetsTheBallPassOnAndItNeverPassesTheCeiling) {
  FieldRig rig;
  Field& f = *rig.field;
  // Full top rows: at the right end the hit cell has no free candidate and
  // the ceiling rule names a taken cell and one past the row's end.
  f.setGrid({full(14), full(13), full(14)}, 0);
  // The rule is asked directly first; the flight from the same point and angle then shows what the
  // shot does with no cell to take.
  EXPECT_EQ(f.grid().getStickPosition({400, 20}, 10), std::nullopt);
  f.flight().launch(1, {400, 20}, 10);
  for (int i = 0; i < 100 && f.flight().shootingBall(); ++i) f.flight().moveShootingBall(1.0 / 60);
  EXPECT_EQ(f.flight().shootingBall(), 0) << "the ball stuck instead of flying on above the field";
  // The row count guards the index that follows. Column 12 is the last cell of row 3, as odd rows
  // hold 13.
  ASSERT_EQ(f.grid().rows(), 4) << "next to the field, in the row below it";
  EXPECT_EQ(f.grid().colours()[3][12], 1) << "the nearest free cell beside a ball";
}

} // namespace
