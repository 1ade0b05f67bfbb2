// The group finder on fixed boards: which groups, and in which order their
// cells are listed.
#include "board_fixture.hpp"

namespace slidematch::test {
namespace {

using Keys = std::vector<std::vector<std::string>>;

// Groups are compared as lists of "column_row" keys, order included, so a change in the search
// order fails these tests even when the same cells are found.
class GroupFinderTest : public BoardTest {};

TEST_F(GroupFinderTest, ListsEachGroupWholeInTheOrderOfDiscovery) {
  // Seeds are taken column by column, each from the top. A cell lists its unlisted neighbours
  // before the search goes deeper into them: in the 2-2-1 case 0_0 lists 0_1 and 1_0, and then 0_1
  // lists 0_2 and 1_1. Diagonal neighbours do not join, and fewer than three cells make no group.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    Keys expected;
  } cases[] = {
      {"no three joined", {"11.2", "..2.", "3.3.", ".3.."}, {}},
      {"a row", {"...", "111"}, {{"0_1", "1_1", "2_1"}}},
      {"an L", {"1..", "1..", "11."}, {{"0_0", "0_1", "0_2", "1_2"}}},
      {"depth first from the seed", {"11", "11", "1."}, {{"0_0", "0_1", "1_0", "0_2", "1_1"}}},
      {"two sets, the first column first",
       {"....2", "....2", ".1112"},
       {{"1_2", "2_2", "3_2"}, {"4_0", "4_1", "4_2"}}},
      {"the last column and row count", {"........", "........", "........", "........", "........", "........",
                                          ".......3", ".....333"},
       {{"5_7", "6_7", "7_7", "7_6"}}},
      {"a cell stands in one group however groups touch", {"1111", "1..1", "1111"},
       {{"0_0", "0_1", "1_0", "0_2", "1_2", "2_2", "3_2", "3_1", "3_0", "2_0"}}},
  };
  for (const Case& c : cases) {
    checker();
    paint(c.rows);
    EXPECT_EQ(groups(), c.expected) << c.name;
  }
}

TEST_F(GroupFinderTest, BigTilesCountEveryCellHiddenOrNot) {
  // One square tile covers four cells and so forms a group by itself, with no neighbour of its
  // colour.
  bigTile(SQUARE, 2, 3, 1);
  EXPECT_EQ(groups(), (Keys{{"2_3", "2_4", "3_3", "3_4"}}));

  // The seed (1,4) reaches the partner (2,4) before the anchor (2,3).
  tile(1, 4)->setId(1);
  tile(1, 5)->setId(1);
  EXPECT_EQ(groups(), (Keys{{"1_4", "1_5", "2_4", "2_3", "3_4", "3_3"}}));

  checker();
  // The wide tile covers 4,1 and 5,1, and the single tile at 6,1 joins it. That makes three cells
  // for the finder, but only two count as visible, because the covered partner is left out.
  bigTile(WIDE, 4, 1, 2);
  tile(6, 1)->setId(2);
  auto found = game.board.finder().getClickAll(game.board);
  // This is an assertion because the lines below index found[0].
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].size(), 3u);
  EXPECT_EQ(Board::visibleCells(game.board, found[0]), 2);
}

TEST_F(GroupFinderTest, WhoTakesPart) {
  struct Case {
    const char* name;
    void (*change)(Cards&);
    bool dragged;
    bool joins;
  } cases[] = {
      {"a locked tile", [](Cards& t) { t.setIsLock(); }, false, true},
      {"a time-locked tile", [](Cards& t) { t.setTimeLock(); }, false, true},
      {"a dragged tile, dragged tiles left out", [](Cards& t) { t.type = DRAGGED; }, false, false},
      {"a dragged tile, dragged tiles counted", [](Cards& t) { t.type = DRAGGED; }, true, true},
      {"a vanishing tile", [](Cards& t) { t.type = VANISHING; }, true, false},
      {"a falling tile", [](Cards& t) { t.type = FALLING; }, true, false},
      {"an empty cell", [](Cards& t) { t.setId(EMPTY); }, true, false},
  };
  for (const Case& c : cases) {
    checker();
    paint({"1", "1", "1"});
    // The changed tile is the middle one of a column of three, so leaving it out parts the other
    // two and no group remains.
    c.change(*tile(0, 1));
    EXPECT_EQ(groups(c.dragged).size(), c.joins ? 1u : 0u) << c.name;
  }
}

TEST_F(GroupFinderTest, TheGhostLineNeverJoins) {
  paint({"11", "1."});
  // These three cells lie on row or column -1, next to the group and of its colour, yet they must
  // not be listed with it.
  tile(-1, 0)->setId(1);
  tile(0, -1)->setId(1);
  tile(1, -1)->setId(1);
  EXPECT_EQ(groups(), (Keys{{"0_0", "0_1", "1_0"}}));
  // With 1,0 recoloured only two cells of colour 1 are left on the board, and the ghost cells must
  // not make up the missing third.
  tile(1, 0)->setId(6);
  EXPECT_EQ(groups(), Keys{});
}

} // namespace
} // namespace slidematch::test
