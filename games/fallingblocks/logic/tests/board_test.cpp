// The board on fixed pictures: group numbering, gravity and the moves the
// abilities make.
#include "board_fixture.hpp"

#include <gtest/gtest.h>

namespace fallingblocks {
namespace {

using testing::bottomRows;
using testing::cellsFrom;
using testing::RecordingEvents;
using testing::rowsOf;

// One picture and what the numbering should make of it. groupCount is one more than the number of
// components, because id 0, for cells without a group, is counted: an empty board gives 1. ids may
// cover just the part of the board a case is about.
struct GroupCase {
  const char* name;
  std::vector<std::string> rows;
  int groupCount;
  int removable;
  // The group id of each cell of row 0 (then row 1), as digits and letters.
  std::vector<std::vector<int>> ids;
};

class BoardGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(BoardGroups, NumbersEveryComponentInScanOrder) {
  RecordingEvents events;
  Board board(events);
  board.setCells(cellsFrom(GetParam().rows));
  board.computeBlockGroups();
  EXPECT_EQ(board.groupCount(), GetParam().groupCount);
  EXPECT_EQ(board.countGroupsAvailableForRemoval(), GetParam().removable);
  for (std::size_t row = 0; row < GetParam().ids.size(); ++row)
    for (std::size_t col = 0; col < GetParam().ids[row].size(); ++col)
      EXPECT_EQ(board.getBlockGroup(int(row), int(col)), GetParam().ids[row][col]) << "cell " << row << "," << col;
}

// In the last case, row 1 starts with a 1 under a 1 and joins group 1; the 2 beside it has a 1
// above and opens group 4. Six components and id 0 make 7. Groups 1, 2 and 3 have three cells
// each, hence 3 removable.
INSTANTIATE_TEST_SUITE_P(
    Boards, BoardGroups,
    ::testing::Values(
        GroupCase{"Empty", {}, 1, 0, {{0, 0, 0}}},
        GroupCase{"APairIsAGroupButNotRemovable", {"11......................"}, 2, 0, {{1, 1, 0}}},
        GroupCase{"DiagonalsNeverJoin", {"1.1.....................", ".1......................"}, 4, 0,
                  {{1, 0, 2}, {0, 3, 0}}},
        GroupCase{"GreyAndBlackAreNeverGrouped", {"gggbbb1.................", "gggbbb11................"}, 2, 1,
                  {{0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 1, 1}}},
        // A U shape is met first at its left arm's top; the ids follow the
        // first cell the scan meets, not the component's size.
        GroupCase{"IdsFollowTheScan", {"2.2.33..................", "222.3..................."}, 3, 2,
                  {{1, 0, 1, 0, 2, 2}, {1, 1, 1, 0, 2}}},
        GroupCase{"ColoursDoNotMix", {"112211..................", "121212.................."}, 7, 3,
                  {{1, 1, 2, 2, 3, 3}, {1, 4, 5, 2, 3, 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A near-checkerboard has more components than the cells' 8-bit group field
// can number; the ids held beside the cells go on counting.
TEST(Board, GroupIdsAboveTheCellFieldStayExact) {
  std::vector<std::string> rows;
  for (int row = 0; row < BOARD_ROWS; ++row) {
    std::string text;
    for (int col = 0; col < BOARD_COLS; ++col) text += char('1' + (row + col) % 2);
    rows.push_back(text);
  }
  // The last three cells of the bottom row form the board's one removable group.
  rows[BOARD_ROWS - 1].replace(BOARD_COLS - 3, 3, "333");
  RecordingEvents events;
  Board board(events);
  board.setCells(cellsFrom(rows));
  board.computeBlockGroups();

  // The board's 11 rows of 24 have 264 cells. Three of them share a group, which leaves 262
  // components, and id 0 makes 263.
  EXPECT_EQ(board.groupCount(), BOARD_CELLS - 2 + 1);
  int last = board.getBlockGroup(BOARD_ROWS - 1, BOARD_COLS - 1);
  EXPECT_EQ(last, BOARD_CELLS - 2);
  EXPECT_EQ(board.countBlocksInGroup(last), 3);
  EXPECT_EQ(board.countGroupsAvailableForRemoval(), 1);
  EXPECT_EQ(board.getBlockTypeForGroup(last), 3);
  // Cut to 8 bits, 256 would become 0, the id of cells without a group.
  EXPECT_EQ(board.countBlocksInGroup(256), 1) << "group 256 is one cell, not merged with others";
  EXPECT_EQ(board.cells()[BOARD_ROWS - 1][BOARD_COLS - 1], 3 | CELL_GROUP_FIELD_MAX << 8)
      << "the cell's field holds at most its largest value";

  // Selection and removal have to work from the full id: the cell's field could not tell this
  // group from others above its limit.
  board.setCursor(BOARD_ROWS - 1, BOARD_COLS - 2);
  board.checkGroupUnderCursor();
  EXPECT_EQ(board.selectedGroup(), last);
  board.removeAllBlocksGroup(last);
  EXPECT_EQ(events.removed.size(), 3u);
  EXPECT_EQ(board.countBlocksType(3), 0);
}

TEST(Board, PointingSelectsOnlyRemovableGroups) {
  RecordingEvents events;
  Board board(events);
  board.setCells(cellsFrom({"111.22g................."}));
  board.computeBlockGroups();
  struct Step {
    int col;
    int selected;
  };
  // A change reports the new selection; a pair, a hole or a grey rock selects
  // none, and resting there reports none again every time.
  for (auto step : std::vector<Step>{{1, 1}, {0, 1}, {4, -1}, {5, -1}, {6, -1}, {2, 1}, {-1, -1}}) {
    board.setCursor(step.col < 0 ? -1 : 0, step.col);
    board.checkGroupUnderCursor();
    EXPECT_EQ(board.selectedGroup(), step.selected) << "column " << step.col;
  }
  // Seven steps give six reports: moving from column 1 to column 0 stays in group 1 and is silent.
  EXPECT_EQ(events.selected, (std::vector<int>{1, -1, -1, -1, 1, -1}));
}

// The pictures show the bottom rows. A rock that falls two rows counts as two steps.
struct FallCase {
  const char* name;
  std::vector<std::string> before, after;
  int steps; // blockMoved calls until rest
};

class BoardGravity : public ::testing::TestWithParam<FallCase> {};

TEST_P(BoardGravity, SettlesStraightDown) {
  RecordingEvents events;
  Board board(events);
  board.setCells(cellsFrom(bottomRows(GetParam().before)));
  // makeBlocksFall returns true once nothing moves. No rock can fall more than BOARD_ROWS - 1
  // rows, so the bound stops a board that never comes to rest.
  int passes = 0;
  while (!board.makeBlocksFall()) ASSERT_LT(++passes, BOARD_ROWS);
  EXPECT_EQ(rowsOf(board), bottomRows(GetParam().after));
  EXPECT_EQ(int(events.moved.size()), GetParam().steps);
}

// In the last case the 6 falls one row and the 5 falls two, which makes 3 steps.
INSTANTIATE_TEST_SUITE_P(
    Boards, BoardGravity,
    ::testing::Values(
        FallCase{"NothingToFall", {"123456gb1..............."}, {"123456gb1..............."}, 0},
        // Grey and black rocks fall like colours; a stack drops as one.
        FallCase{"StackDropsOntoTheBottom",
                 {"1.g.....................", "2.b.....................", "........................"},
                 {"........................", "1.g.....................", "2.b....................."}, 4},
        FallCase{"StackRestsOnARock",
                 {"3.......................", "........................", "4......................."},
                 {"........................", "3.......................", "4......................."}, 1},
        FallCase{"GapsInsideAColumnClose",
                 {"5.......................", "........................", "6.......................",
                  "........................"},
                 {"........................", "........................", "5.......................",
                  "6......................."},
                 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Board, AFullBoardDoesNotMove) {
  std::vector<std::string> rows(BOARD_ROWS, std::string(BOARD_COLS, '4'));
  RecordingEvents events;
  Board board(events);
  board.setCells(cellsFrom(rows));
  EXPECT_TRUE(board.makeBlocksFall());
  EXPECT_TRUE(events.moved.empty());
}

TEST(Board, GravityMovesTheStackOneRowPerPassAndReportsEachStep) {
  RecordingEvents events;
  Board board(events);
  board.setCells(cellsFrom(bottomRows({"2.......................", "1.......................",
                                       "........................"})));
  // A pass that moved something returns false even if the board now lies still; it takes another
  // pass to learn that.
  EXPECT_FALSE(board.makeBlocksFall());
  using Move = RecordingEvents::Move;
  // The lower rock goes first, from row 9 to 10, and frees row 9 for the one above.
  EXPECT_EQ(events.moved, (std::vector<Move>{{9, 0, 10, 0, 1}, {8, 0, 9, 0, 2}}));
  EXPECT_TRUE(board.makeBlocksFall());
}

struct ShiftCase {
  int dir;
  std::string before, after;
};

class BoardShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(BoardShift, RotatesTheRowWithItsHoles) {
  RecordingEvents events;
  Board board(events);
  // Row 1 holds a pair so that there is a group to number; the test does not call
  // computeBlockGroups itself.
  board.setCells(cellsFrom({GetParam().before, "11......................"}));
  board.shiftBlocksRow(0, GetParam().dir);
  EXPECT_EQ(rowsOf(board)[0], GetParam().after);
  EXPECT_NE(board.getBlockGroup(1, 0), 0) << "the groups are renumbered";
}

// What leaves one end comes back at the other: with +1 the 5 in column 23 moves to column 0, with
// -1 the 1 in column 0 moves to column 23.
INSTANTIATE_TEST_SUITE_P(Rows, BoardShift,
                         ::testing::Values(ShiftCase{+1, "12.4..................g5", "512.4..................g"},
                                           ShiftCase{-1, "12.4..................g5", "2.4..................g51"}));

TEST(Board, TiltPacksEveryRowTowardTheMagnetInOrder) {
  RecordingEvents events;
  Board board(events);
  board.setCells(cellsFrom({"..1..2...g..............", "3......................4"}));
  // Each call moves one rock by one cell and returns that move, or nothing once the rows are
  // packed.
  std::vector<SidewaysMove> moves;
  while (auto move = board.tiltBoard(-1)) moves.push_back(*move);
  EXPECT_EQ(rowsOf(board)[0], "12g.....................");
  EXPECT_EQ(rowsOf(board)[1], "34......................");
  EXPECT_EQ(moves.front(), (SidewaysMove{0, 2, 1})) << "the first movable rock in row-major order";
  // The rocks of row 0 go from columns 2, 5 and 9 to 0, 1 and 2, in 2, 4 and 7 steps; the 4 in row
  // 1 goes from column 23 to 1 in 22.
  EXPECT_EQ(moves.size(), 2u + 4 + 7 + 22);
  EXPECT_FALSE(board.tiltBoard(-1)) << "a second tilt changes nothing";

  while (board.tiltBoard(+1)) {
  }
  EXPECT_EQ(rowsOf(board)[0], ".....................12g");
}

TEST(Board, RemovalsEmptyCellsAndReportThem) {
  RecordingEvents events;
  Board board(events);
  board.removeAllBlocks();
  EXPECT_EQ(events.removed.size(), std::size_t(BOARD_CELLS)) << "every cell, also on an empty board";

  board.setCells(cellsFrom({"1g1g1..."}));
  events.removed.clear();
  board.removeBlockAt(0, 5);
  EXPECT_TRUE(events.removed.empty()) << "a hole is left alone";
  board.removeBlockAt(0, 1);
  EXPECT_EQ(events.removed, (std::vector<std::pair<int, int>>{{0, 1}}));
  // Takes the rocks in columns 0, 2 and 4 and returns their number; the grey one in column 3
  // stays.
  EXPECT_EQ(board.removeAllOfType(1), 3);
  EXPECT_EQ(rowsOf(board)[0], "...g....................");
}

TEST(Board, ReadsOffTheBoardAreEmptyAndWritesIgnored) {
  RecordingEvents events;
  Board board(events);
  // One step past each edge. Unchecked, column BOARD_COLS of row 0 could land in row 1, which the
  // isEmpty check below would show.
  for (auto [row, col] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {BOARD_ROWS, 0}, {0, BOARD_COLS}}) {
    board.setBlockType(row, col, 3);
    board.setBlockGroup(row, col, 7);
    EXPECT_EQ(board.getBlockType(row, col), BLOCK_TYPE_EMPTY);
    EXPECT_EQ(board.getBlockGroup(row, col), 0);
  }
  EXPECT_TRUE(board.isEmpty());
  // The type is written after the group and must leave it alone: 2 in the low byte and 9 in the
  // next give 2306.
  board.setBlockGroup(0, 0, 9);
  board.setBlockType(0, 0, 2);
  EXPECT_EQ(board.cells()[0][0], 2 | 9 << 8) << "type and group fields are written apart";
}

TEST(Board, ShuffleSwapsEachCellWithADrawnCell) {
  RecordingEvents events;
  Board board(events);
  std::vector<std::string> rows;
  for (int row = 0; row < BOARD_ROWS; ++row) rows.push_back(std::string(BOARD_COLS / 2, '1') + std::string(BOARD_COLS / 2, '.'));
  board.setCells(cellsFrom(rows));
  // Numbers the groups first, so that cell 0,0 has an id for the shuffle to clear.
  board.computeBlockGroups();
  RandomMT random;
  random.setSeed(1);
  auto swaps = board.shuffleBoard(random);
  ASSERT_EQ(swaps.size(), std::size_t(BOARD_CELLS));
  // The seed fixes the draws, so cell 0,0 must swap with row 2, column 22; the next swap starts
  // from cell 0,1, in row-major order.
  EXPECT_EQ(swaps[0], (CellSwap{0, 0, 2, 22})) << "row drawn first, then column";
  EXPECT_EQ(swaps[1].row, 0);
  EXPECT_EQ(swaps[1].col, 1);
  EXPECT_EQ(board.countBlocksType(1), BOARD_CELLS / 2) << "holes and rocks are moved, none made";
  EXPECT_EQ(board.getBlockGroup(0, 0), 0) << "the groups are cleared";
}

} // namespace
} // namespace fallingblocks
