// The board's rules on painted boards: the fresh fill, group removal and
// its scoring, gravity with big tiles, refill, the fall and vanish steps and
// the cascade.
#include "board_fixture.hpp"

#include <algorithm>
#include <optional>

namespace slidematch::test {
namespace {

// Calls the board's own steps without the pointer, then reads back cell types, colours, the score
// and the recorded effects. A removed group's cells turn VANISHING and join arrXiaoShi,
// stepVanishes empties them, downCards moves tiles into the holes and lists them in arrDown, and
// stepFalls brings those to RESTING. Tests that cross several stages must call them in that order.
// A hole made by hand needs both the EMPTY colour and the HOLE type.
class BoardRulesTest : public BoardTest {
protected:
  void removeFirstGroup() {
    auto found = game.board.finder().getClickAll(game.board);
    ASSERT_FALSE(found.empty());
    game.board.removeGroup(found[0]);
  }
  // Every cell of the column and the number of holes in it.
  int holesIn(int col) {
    int n = 0;
    for (int row = 0; row < ROWS; ++row) n += tile(col, row)->type == HOLE;
    return n;
  }
};

TEST_F(BoardRulesTest, AFreshBoardHoldsNoGroupAtAnyLevel) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    qf::SeededRandom seeded(seed);
    RecordingEffects fx;
    Game fresh(seeded, fx);
    for (int level : {1, 4, 10, 18}) {
      fresh.level = level;
      // One game runs through all four levels, so from the second on init refills a board that is
      // already full.
      fresh.init();
      int big = 0;
      // The finder may still report a group of three cells that shows only two tiles, such as a
      // wide tile beside a single one of its colour. The limit is therefore on visible cells, not
      // on the number of groups.
      for (const Group& g : fresh.board.finder().getClickAll(fresh.board))
        EXPECT_LE(Board::visibleCells(fresh.board, g), 2) << "seed " << seed << " level " << level;
      for (int col = 0; col < COLS; ++col)
        for (int row = 0; row < ROWS; ++row) big += fresh.board.at(col, row)->cover != PLAIN;
      // Of the levels tried only level 1 comes here; from level 4 on the number of big tiles is
      // left open.
      if (level < 4) {
        EXPECT_EQ(big, 0);
      }
    }
  }
}

// A counted cell gives 50 points. The wide tile covers (1,0) and (2,0) between two single 1s. With
// the anchor (1,0) listed first, three cells count and give 150; with the partner (2,0) first, all
// four count and give 200.
TEST_F(BoardRulesTest, ABigTileCountsItsPartnerOnlyWhenTheGroupListsItBeforeTheAnchor) {
  struct Case {
    const char* name;
    Group order;
    std::int32_t points;
  } cases[] = {
      {"the finder's order, anchor first", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 150},
      {"partner first", {{0, 0}, {2, 0}, {1, 0}, {3, 0}}, 200},
  };
  for (const Case& c : cases) {
    checker();
    game.goals.setup(1, 0);
    paint({"1..1"});
    bigTile(WIDE, 1, 0, 1);
    auto found = game.board.finder().getClickAll(game.board);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(Board::visibleCells(game.board, found[0]), 3);
    // Only the first order is what the finder returns; the second is handed to removeGroup by
    // hand.
    if (c.points == 150) {
      EXPECT_EQ(found[0], c.order);
    }
    game.board.removeGroup(c.order);
    EXPECT_EQ(game.goals.score, c.points) << c.name;
    EXPECT_EQ(game.goals.taskArr[0].counter, c.points / 50) << c.name;
    // The recorded vanishes are not cleared between the cases: there are 4 after the first and 8
    // after the second, hence the test for a multiple of 4.
    EXPECT_EQ(effects.vanishes.size() % 4, 0u) << c.name << ": one vanish effect a cell, partners too";
  }
}

TEST_F(BoardRulesTest, AGroupWithTwoVisibleCellsIsNoGroupForTheCascade) {
  paint({"1"});
  // The wide tile takes (1,0) and (2,0), so with the 1 at (0,0) three cells match but only two
  // tiles are visible, one short of a group.
  bigTile(WIDE, 1, 0, 1);
  game.board.downSortOut();
  EXPECT_EQ(game.goals.score, 0);
  EXPECT_TRUE(game.board.arrXiaoShi.empty());
}

TEST_F(BoardRulesTest, ALockedTileInAGroupIsCountedButStays) {
  paint({"222"});
  tile(1, 0)->setIsLock();
  game.board.downSortOut();
  // Three cells at 50 points each: the locked one scores like the others, but loses its lock
  // instead of its colour.
  EXPECT_EQ(game.goals.score, 150);
  EXPECT_EQ(game.goals.taskArr[1].counter, 3);
  EXPECT_EQ(tile(1, 0)->id(), 2);
  EXPECT_FALSE(tile(1, 0)->isLock());
  EXPECT_EQ(tile(1, 0)->type, RESTING);
  EXPECT_EQ(game.board.arrXiaoShi, (std::vector<Cards*>{tile(0, 0), tile(2, 0)}));
  EXPECT_EQ(effects.vanishes.size(), 2u);
  for (int i = 0; i < 10; ++i) game.board.stepVanishes();
  EXPECT_EQ(effects.removeSounds, 2) << "one sound for each vanish that ends, none for the lock";
}

TEST_F(BoardRulesTest, AVanishLastsTenTicksAndAFallFiveOrSix) {
  // The rows of dots only push the picture down: the 3 lies at (3,6), right above the middle one
  // of the three 2s in row 7.
  paint({".", ".", ".", ".", ".", ".", "...3", "..222"});
  game.board.downSortOut();
  ASSERT_EQ(tile(3, 7)->type, VANISHING);
  int ticks = 0;
  while (tile(3, 7)->type == VANISHING) {
    game.board.stepVanishes();
    ++ticks;
  }
  EXPECT_EQ(ticks, 10);
  EXPECT_EQ(effects.removeSounds, 3);
  game.board.downCards();
  // (3,7) was emptied by a vanish, (3,6) by giving its tile to (3,7).
  ASSERT_EQ(tile(3, 7)->type, FALLING);
  ASSERT_EQ(tile(3, 6)->type, FALLING);
  EXPECT_EQ(tile(3, 7)->id(), 3);
  std::vector<double> ys;
  int landedLow = 0, landedHigh = 0;
  // A landing tick of 0 means not landed yet, so each variable keeps the first tick at which its
  // cell is at rest.
  for (int tick = 1; tick <= 8; ++tick) {
    game.board.stepFalls();
    if (tick <= 6) ys.push_back(tile(3, 7)->y);
    if (!landedLow && tile(3, 7)->type == RESTING) landedLow = tick;
    if (!landedHigh && tile(3, 6)->type == RESTING) landedHigh = tick;
  }
  EXPECT_EQ(landedLow, 6);
  EXPECT_EQ(landedHigh, 5);
  // The tile goes from row 6 at 354 to row 7 at 413. The first tick leaves it at its start, then
  // five steps of 11.8 cover the 59 of one row, so it lands on tick 6.
  const double expected[] = {354, 365.8, 377.6, 389.4, 401.2, 413};
  ASSERT_EQ(ys.size(), 6u);
  for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], expected[i], 1e-9) << i;
}

TEST_F(BoardRulesTest, OneGravityPassMovesEachRunDownARowAndRefillsRowZero) {
  tile(2, 0)->setId(EMPTY);
  tile(2, 0)->type = HOLE;
  // Three holes stacked in column 5: a pass for each, each after a landing.
  for (int row = 5; row < 8; ++row) {
    tile(5, row)->setId(EMPTY);
    tile(5, row)->type = HOLE;
  }
  game.board.downCards();
  EXPECT_EQ(tile(2, 0)->type, FALLING) << "the row-0 hole is refilled at once";
  EXPECT_EQ(tile(2, 0)->y, -PITCH) << "from one row above the board";
  // The tile of row 4 has moved into row 5 and those above have followed, which leaves rows 6 and
  // 7 as holes.
  EXPECT_EQ(holesIn(5), 2);
  int passes = 1;
  // The limit of ten passes ends the loop even if the holes never fill.
  while (holesIn(5) > 0 && passes < 10) {
    while (!game.board.arrDown.empty()) game.board.stepFalls();
    game.board.downCards();
    ++passes;
  }
  EXPECT_EQ(passes, 3);
}

TEST_F(BoardRulesTest, ATileEmptiedByItsOwnFallInRowZeroIsRefilledInTheSamePass) {
  tile(4, 1)->setId(EMPTY);
  tile(4, 1)->type = HOLE;
  int top = tile(4, 0)->id();
  game.board.downCards();
  EXPECT_EQ(tile(4, 1)->id(), top);
  EXPECT_EQ(tile(4, 0)->type, FALLING);
  // The fall list runs from the bottom up: first the cell that took the tile, then row 0 with its
  // new one.
  EXPECT_EQ(game.board.arrDown, (std::vector<Cards*>{tile(4, 1), tile(4, 0)}));
}

TEST_F(BoardRulesTest, LocksAndTimeLocksFallWithTheirTile) {
  tile(3, 2)->setIsLock();
  tile(6, 2)->setTimeLock();
  // Both counts are set to a number of the test's own, so that it can be recognised one row down
  // after the fall.
  tile(6, 2)->timeLock = tile(6, 2)->_timeLock = 321;
  for (int col : {3, 6}) {
    tile(col, 3)->setId(EMPTY);
    tile(col, 3)->type = HOLE;
  }
  game.board.downCards();
  EXPECT_TRUE(tile(3, 3)->isLock());
  EXPECT_FALSE(tile(3, 2)->isLock());
  EXPECT_EQ(tile(6, 3)->timeLock, 321);
  EXPECT_EQ(tile(6, 3)->_timeLock, 321);
  EXPECT_EQ(tile(6, 2)->timeLock + tile(6, 2)->_timeLock, 0);
}

// A big tile falls only when there is a hole under every column it covers. The wide tile on (2,3)
// and (3,3) stays if only (3,4) is empty, and the tile at (3,2) passes it into that hole. With
// (2,4) empty too, its anchor moves to (2,4).
TEST_F(BoardRulesTest, BigTilesFallAsAUnitOrLetATileFallThrough) {
  struct Case {
    const char* name;
    int kind, col, row;
    std::vector<std::pair<int, int>> holes;
    // The big tile's anchor afterwards, and the cell the tile above it fell into.
    std::pair<int, int> anchorAfter;
    std::optional<std::pair<int, int>> fellThrough;
  } cases[] = {
      {"wide, a hole under its partner", WIDE, 2, 3, {{3, 4}}, {2, 3}, {{3, 4}}},
      {"wide, holes under both cells", WIDE, 2, 3, {{2, 4}, {3, 4}}, {2, 4}, std::nullopt},
      {"tall, a hole under it", TALL, 2, 3, {{2, 5}}, {2, 4}, std::nullopt},
      {"square, a hole under one cell", SQUARE, 2, 3, {{3, 5}}, {2, 3}, {{3, 5}}},
      {"square, holes under both cells", SQUARE, 2, 3, {{2, 5}, {3, 5}}, {2, 4}, std::nullopt},
  };
  for (const Case& c : cases) {
    checker();
    bigTile(c.kind, c.col, c.row, 1);
    for (auto [col, row] : c.holes) {
      tile(col, row)->setId(EMPTY);
      tile(col, row)->type = HOLE;
    }
    // Read before the pass, since gravity moves this tile: for the first case it is the one at
    // (3,2).
    int above = tile(c.holes.back().first, c.row - 1)->id();
    game.board.downCards();
    Cards* anchor = tile(c.anchorAfter.first, c.anchorAfter.second);
    EXPECT_TRUE(anchor->isFirst && anchor->cover == c.kind) << c.name;
    EXPECT_EQ(anchor->id(), 1) << c.name << ": keeps its colour";
    if (c.fellThrough) {
      Cards* through = tile(c.fellThrough->first, c.fellThrough->second);
      EXPECT_EQ(through->type, FALLING) << c.name;
      EXPECT_EQ(through->id(), above) << c.name;
      // Row 2 is where the tile came from, so its fall is drawn from 118, over the big tile.
      EXPECT_EQ(through->y, PITCH * (c.row - 1)) << c.name << ": starts above the big tile";
    } else {
      EXPECT_EQ(game.board.arrDown.front(), anchor) << c.name << ": the anchor first";
      EXPECT_EQ(anchor->y, PITCH * c.row) << c.name << ": drawn at its old place";
      EXPECT_EQ(tile(c.col, c.row)->cover, PLAIN) << c.name;
      EXPECT_TRUE(tile(c.col, c.row)->visible) << c.name;
      while (anchor->down_time < 2) game.board.stepFalls();
      // A big tile does not slide: its y is 177 after the pass and 236 once its second tick has
      // begun.
      EXPECT_EQ(anchor->y, PITCH * (c.row + 1)) << c.name << ": at its new place from the next tick";
    }
  }
}

// A big tile whose partner the group lists before the anchor: the partner's
// vanish has begun when the anchor dissolves the tile. It goes on vanishing;
// gravity cannot fill it before its vanish ends, and it joins the fall list
// once.
TEST_F(BoardRulesTest, ADissolvedBigTilesVanishingCellsVanishToTheirEnd) {
  bigTile(WIDE, 1, 3, 1);
  // The dots leave the big tile's two cells as bigTile set them.
  paint({".", ".", ".", "1..1"});
  game.board.removeGroup({{0, 3}, {2, 3}, {1, 3}, {3, 3}});
  for (int col = 0; col < 4; ++col) EXPECT_EQ(tile(col, 3)->type, VANISHING) << col;
  EXPECT_EQ(game.board.arrXiaoShi.size(), 4u);
  game.board.downCards();
  EXPECT_TRUE(game.board.arrDown.empty()) << "nothing falls into a vanishing cell";
  // After each tick no tile may be in the fall list twice, and no hole may still carry a colour.
  for (int tick = 0; tick < 60; ++tick) {
    game.board.settle();
    auto& falls = game.board.arrDown;
    for (Cards* t : falls) EXPECT_EQ(std::count(falls.begin(), falls.end(), t), 1) << "tick " << tick;
    for (int col = 0; col < COLS; ++col)
      for (int row = 0; row < ROWS; ++row)
        if (tile(col, row)->type == HOLE) {
          EXPECT_EQ(tile(col, row)->id(), EMPTY) << "a hole holding a tile, tick " << tick;
        }
  }
  settleAll();
  // An id below EMPTY is a colour, so the board has been refilled completely.
  for (int col = 0; col < COLS; ++col)
    for (int row = 0; row < ROWS; ++row) EXPECT_LT(tile(col, row)->id(), EMPTY) << col << "_" << row << "\n" << dump();
}

} // namespace
} // namespace slidematch::test
