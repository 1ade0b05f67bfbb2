// The line drag on painted boards: the axis, the cyclic turn and how far
// the line is drawn off its cells, the highlights, the commit and the snap
// back, and what keeps a line from being dragged.
#include "board_fixture.hpp"

#include <cmath>
#include <numbers>

namespace slidematch::test {
namespace {

// Plays pointer gestures through the game's press, move and release, and compares a line's
// colours, drawn places and time-locks before, during and after. The helper drag leaves the
// pointer down, so a test can look at the line in mid-turn and then has to call release itself.
// The first move settles whether the row or the column turns, which is why many drags begin with a
// small step such as {0, 5}; later moves set how far. On release the turned line either stands and
// its groups vanish, or goes back.
class DragTest : public BoardTest {
protected:
  // A press at the middle of the cell, then moves by these offsets.
  void drag(int col, int row, std::vector<std::pair<double, double>> moves) {
    double x = PITCH * col + 29, y = PITCH * row + 29;
    game.press(tile(col, row), x, y);
    // Offsets count from the press point, not from the move before: {0, 5} then {0, 59} ends 59
    // below the press, not 64.
    for (auto [dx, dy] : moves) game.move(x + dx, y + dy);
  }
  std::vector<int> columnColours(int col) {
    std::vector<int> out;
    for (int row = 0; row < ROWS; ++row) out.push_back(tile(col, row)->id());
    return out;
  }
  std::vector<int> rowColours(int row) {
    std::vector<int> out;
    for (int col = 0; col < COLS; ++col) out.push_back(tile(col, row)->id());
    return out;
  }
  static std::vector<int> turned(std::vector<int> colours, int k) {
    std::vector<int> out(colours.size());
    // Cell i gets the colour from k cells before it. Adding 8 keeps the index in range when i - k
    // is negative: for k = 1, cell 0 takes (-1 + 8) % 8 = 7, the last colour.
    for (int i = 0; i < 8; ++i) out[std::size_t(i)] = colours[std::size_t(((i - k) % 8 + 8) % 8)];
    return out;
  }
};

TEST_F(DragTest, TheLineTurnsByTheNearestWholeCellAndIsDrawnOffByTheRest) {
  // A cell is 59 wide, so a move of 30 is still nearer to none and the line is drawn 30 off. A
  // move of 31 turns it by one cell and leaves 31 - 59 = -28; one of -90 turns it by two cells
  // back and leaves -90 + 118 = 28.
  struct Case {
    int dy;
    int cells;
    double drawnOff;
  } cases[] = {{30, 0, 30}, {31, 1, -28}, {-31, -1, 28}, {59, 1, 0}, {-89, -1, -30}, {-90, -2, 28}};
  for (const Case& c : cases) {
    checker();
    auto before = columnColours(2);
    drag(2, 3, {{0, 5}, {0, double(c.dy)}});
    EXPECT_EQ(columnColours(2), turned(before, c.cells)) << c.dy;
    for (int row = 0; row < ROWS; ++row) {
      EXPECT_EQ(tile(2, row)->y, PITCH * row + c.drawnOff) << c.dy;
      EXPECT_EQ(tile(2, row)->x, PITCH * 2) << c.dy;
    }
    // The ghost shows the colour that wraps around into the gap.
    Cards* ghost = tile(2, -1);
    if (c.drawnOff < 0) {
      EXPECT_EQ(ghost->id(), tile(2, 0)->id()) << c.dy;
      // A line drawn 28 too high leaves its gap at the bottom, so the ghost stands at 472 - 28 =
      // 444. Otherwise it stands above row 0, for an offset of 30 at -29.
      EXPECT_EQ(ghost->y, PITCH * 8 + c.drawnOff) << c.dy;
    } else {
      EXPECT_EQ(ghost->id(), tile(2, 7)->id()) << c.dy;
      EXPECT_EQ(ghost->y, c.drawnOff - PITCH) << c.dy;
    }
    game.release();
  }
}

// Steep moves take the column and flat ones the row. The edges are not alike: exactly 45 degrees
// gives the column, while -45, 135 and -135 give the row.
TEST_F(DragTest, TheFirstMoveChoosesTheAxis) {
  struct Case {
    double degrees;
    bool column;
  } cases[] = {{45, true},     {90, true},    {134, true},  {-90, true},  {-46, true}, {-134, true},
               {44.9, false},  {-45, false},  {135, false}, {180, false}, {0, false},  {-135, false}};
  for (const Case& c : cases) {
    checker();
    double a = c.degrees * std::numbers::pi / 180;
    drag(3, 3, {{20 * std::cos(a), 20 * std::sin(a)}});
    EXPECT_EQ(game.drag.columnDragged(), c.column) << c.degrees;
    // The line is listed from its first cell, row 0 of the column or column 0 of the row, wherever
    // the press was.
    EXPECT_EQ(game.drag.arrMove.front(), c.column ? tile(3, 0) : tile(0, 3)) << c.degrees;
    game.release();
  }
  checker();
  drag(3, 3, {{0, 0}});
  EXPECT_FALSE(game.drag.columnDragged()) << "a first move without displacement drags the row";
  game.release();
}

TEST_F(DragTest, TurningBackAndAroundShowsTheColoursOfTheGrab) {
  auto before = rowColours(4);
  for (int k : {8, 16, -8, 0}) {
    // The step of 1 picks the row; 8 and 16 cells are then whole turns of a line of eight.
    drag(1, 4, {{1, 0}, {59.0 * k, 0}});
    EXPECT_EQ(rowColours(4), before) << k;
    game.release();
  }
  drag(1, 4, {{1, 0}, {-59, 0}});
  auto back = rowColours(4);
  game.release();
  drag(1, 4, {{1, 0}, {59 * 7, 0}});
  EXPECT_EQ(rowColours(4), back) << "a turn by -1 cell equals one by 7";
  game.release();
}

TEST_F(DragTest, AMoveStandsOnlyWhenTheTurnedLineMakesAGroupOfThreeVisibleTiles) {
  // Column 3 turned one cell down brings the 1 at (3,0) to (3,1), beside
  // the two 1s at (4,1) and (5,1).
  paint({"...1", "....11", "...2"});
  tile(3, 5)->setTimeLock();
  tile(3, 5)->timeLock = tile(3, 5)->_timeLock = 300;
  drag(3, 0, {{0, 5}, {0, 59}});
  // The group holds the line's own tile and also the two it met in the neighbouring columns.
  EXPECT_EQ(game.drag.arrVanish, (std::vector<Cards*>{tile(3, 1), tile(4, 1), tile(5, 1)}));
  EXPECT_EQ(tile(3, 1)->highlightFrame, 1);
  EXPECT_EQ(tile(3, 6)->timeLock, 300) << "the count moves with its colour";
  EXPECT_EQ(tile(3, 6)->txt, "10");
  game.release();
  EXPECT_EQ(game.goals.score, 150);
  EXPECT_EQ(tile(3, 1)->type, VANISHING);
  // The second count, _timeLock, has followed to row 6 as well, and row 5 keeps nothing of it.
  EXPECT_EQ(tile(3, 6)->_timeLock, 300) << "a standing move keeps the counts where they were shown";
  EXPECT_EQ(tile(3, 5)->_timeLock, 0);
  for (int row = 0; row < ROWS; ++row) EXPECT_EQ(tile(3, row)->y, PITCH * row);
  EXPECT_EQ(tile(3, 1)->highlightFrame, EMPTY);

  // Turned two cells down instead, it makes no group: everything goes back.
  checker();
  // Sets the score back, so that the 0 expected below is not hidden by the 150 of the first half.
  game.goals.setup(1, 0);
  paint({"...1", "....11", "...2"});
  tile(3, 5)->setTimeLock();
  tile(3, 5)->timeLock = tile(3, 5)->_timeLock = 300;
  auto before = columnColours(3);
  // Two cells of 59 put the 1 at (3,2), a row below the pair at (4,1) and (5,1).
  drag(3, 0, {{0, 5}, {0, 118}});
  EXPECT_TRUE(game.drag.arrVanish.empty());
  game.release();
  EXPECT_EQ(columnColours(3), before);
  EXPECT_EQ(tile(3, 5)->timeLock, 300);
  EXPECT_EQ(tile(3, 5)->txt, "10");
  // Row 7 showed the count while the line was turned by two, and must lose it when the line goes
  // back.
  EXPECT_EQ(tile(3, 7)->timeLock, 0);
  EXPECT_EQ(game.goals.score, 0);
  EXPECT_EQ(tile(3, 1)->type, RESTING);
}

TEST_F(DragTest, TwoGroupsOfOneMoveAreBothRemovedAndOthersAreLeft) {
  // Row 2 turned one cell right: the 1 of (0,2) lands at (1,2) under two
  // 1s, the 2 of (4,2) at (5,2) beside two 2s; the 3s at (7,5..7) stay.
  paint({".1", ".1", "1...2.", ".....22", ".", ".......3", ".......3", ".......3"});
  drag(0, 2, {{5, 0}, {59, 0}});
  game.release();
  EXPECT_EQ(game.goals.taskArr[0].counter, 3);
  // This group is bent: (5,2) lies above (5,3), which lies beside (6,3).
  EXPECT_EQ(game.goals.taskArr[1].counter, 3);
  EXPECT_EQ(game.goals.taskArr[2].counter, 0) << "a group without a tile of the line is left";
}

TEST_F(DragTest, AWideTileAndOneTileOfItsColourMakeNoMove) {
  // The wide tile fills (4,1) and (5,1), the cells of the two single 1s in the test of a standing
  // move. The turn again joins three cells, but only two visible tiles, so the line goes back.
  bigTile(WIDE, 4, 1, 1);
  paint({"...1"});
  auto before = columnColours(3);
  drag(3, 0, {{0, 5}, {0, 59}});
  game.release();
  EXPECT_EQ(columnColours(3), before);
  EXPECT_EQ(game.goals.score, 0);
}

TEST_F(DragTest, ALineWithATileThatCannotBeDraggedStays) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer and get the fixture as an
    // argument. The tall tile at (6,2) blocks row 3 with its lower cell.
    void (*block)(DragTest&);
  } cases[] = {
      {"a locked tile", [](DragTest& f) { f.tile(6, 3)->setIsLock(); }},
      {"a big tile", [](DragTest& f) { f.bigTile(TALL, 6, 2, 1); }},
      {"a falling tile", [](DragTest& f) { f.tile(6, 3)->type = FALLING; }},
      {"a vanishing tile", [](DragTest& f) { f.tile(6, 3)->type = VANISHING; }},
  };
  for (const Case& c : cases) {
    checker();
    c.block(*this);
    auto row = rowColours(3);
    drag(1, 3, {{5, 0}, {59, 0}});
    // The press on (1,3) itself is allowed; the move along the row meets the blocked cell in
    // column 6 and drops it.
    EXPECT_FALSE(game.drag.pressed()) << c.name;
    EXPECT_EQ(rowColours(3), row) << c.name;
    for (int col = 0; col < COLS; ++col) EXPECT_NE(tile(col, 3)->type, DRAGGED) << c.name;
    // The column of a draggable tile of that row can be dragged.
    auto column = columnColours(1);
    drag(1, 3, {{0, 5}, {0, 59}});
    EXPECT_EQ(columnColours(1), turned(column, 1)) << c.name;
    game.release();
  }
  // A press on the locked tile itself is dropped at once.
  checker();
  tile(6, 3)->setIsLock();
  drag(6, 3, {});
  EXPECT_FALSE(game.drag.pressed());
}

TEST_F(DragTest, APressAndReleaseWithoutAMoveOnlyRunsGravity) {
  // The hole at the foot of column 5 shows whether gravity ran, away from the pressed column.
  tile(5, 7)->setId(EMPTY);
  tile(5, 7)->type = HOLE;
  auto before = columnColours(2);
  drag(2, 2, {});
  game.release();
  EXPECT_EQ(columnColours(2), before);
  EXPECT_EQ(tile(5, 7)->type, FALLING) << "the gravity pass ran";
  EXPECT_EQ(tile(5, 6)->type, FALLING) << "once: the tile above took the place of the one that fell";
  EXPECT_EQ(tile(5, 5)->type, FALLING);
}

TEST_F(DragTest, ATimeLockRunningOutAnywhereReleasesTheLine) {
  game.level = 1;
  game.init();
  checker();
  tile(7, 7)->setTimeLock();
  // With a count of 1 the lock runs out on the next frame, far from the dragged column 0.
  tile(7, 7)->timeLock = tile(7, 7)->_timeLock = 1;
  auto before = columnColours(0);
  drag(0, 3, {{0, 5}, {0, 59}});
  ASSERT_TRUE(game.drag.lineGrabbed());
  game.onFrame();
  EXPECT_FALSE(game.drag.pressed());
  EXPECT_TRUE(tile(7, 7)->isLock());
  EXPECT_EQ(columnColours(0), before) << "no group: the line went back";
}

TEST_F(DragTest, PressesAndMovesAreIgnoredWhileAPanelShows) {
  struct Case {
    const char* name;
    // A pointer to a bool member lets one loop raise and lower each of the three flags.
    bool Game::*panel;
  } cases[] = {{"pause panel", &Game::pausePanel}, {"level panel", &Game::levelPanel}, {"game over", &Game::over}};
  for (const Case& c : cases) {
    checker();
    game.*c.panel = true;
    auto before = columnColours(2);
    drag(2, 2, {{0, 5}, {0, 59}});
    EXPECT_FALSE(game.drag.pressed()) << c.name;
    EXPECT_EQ(columnColours(2), before) << c.name;
    game.*c.panel = false;
    // A drag under way when a panel comes up stands still, and its release
    // still ends it.
    drag(2, 2, {{0, 5}, {0, 59}});
    game.*c.panel = true;
    // Taken after a turn of one cell; the move to 118 that follows would make it two if the panel
    // did not hold the line.
    auto turnedOnce = columnColours(2);
    game.move(2 * PITCH + 29, 2 * PITCH + 29 + 118);
    EXPECT_EQ(columnColours(2), turnedOnce) << c.name;
    game.release();
    EXPECT_FALSE(game.drag.pressed()) << c.name;
    // The turned column makes no group, so the release takes it back even under the panel.
    EXPECT_EQ(columnColours(2), before) << c.name;
    game.*c.panel = false;
  }
}

} // namespace
} // namespace slidematch::test
