// The tile's own operations: locks and time-locks with their refusals, and
// the placement of a big tile with its choice of colour.
#include "board_fixture.hpp"

#include <set>

namespace slidematch::test {
namespace {

class TilesTest : public BoardTest {};

// Every case runs twice, once for a lock and once for a time-lock, with checker() called before
// each attempt so that the first leaves no mark on the second. The lambdas must convert to plain
// function pointers and so capture nothing; the fixture comes in as an argument instead.
TEST_F(TilesTest, LocksAndTimeLocksGoOnlyOnPlainRestingTiles) {
  struct Case {
    const char* name;
    void (*prepare)(TilesTest&, Cards&);
    bool lockTaken, timeLockTaken;
  } cases[] = {
      {"a plain resting tile", [](TilesTest&, Cards&) {}, true, true},
      {"a locked tile", [](TilesTest&, Cards& t) { t.setIsLock(); }, false, false},
      {"a time-locked tile", [](TilesTest&, Cards& t) { t.setTimeLock(); }, true, true},
      {"a dragged tile", [](TilesTest&, Cards& t) { t.type = DRAGGED; }, false, false},
      {"a vanishing tile", [](TilesTest&, Cards& t) { t.type = VANISHING; }, false, false},
      {"a hole", [](TilesTest&, Cards& t) { t.type = HOLE; }, false, false},
      {"a falling tile", [](TilesTest&, Cards& t) { t.type = FALLING; }, false, false},
      {"the anchor of a big tile", [](TilesTest& f, Cards&) { f.bigTile(WIDE, 3, 3, 1); }, false, false},
      {"a partner of a big tile", [](TilesTest& f, Cards&) { f.bigTile(WIDE, 2, 3, 1); }, false, false},
  };
  for (const Case& c : cases) {
    for (bool timeLock : {false, true}) {
      checker();
      Cards& t = *tile(3, 3);
      c.prepare(*this, t);
      // A running countdown is moved from its full 600 to 100 so that a renewal shows: if
      // setTimeLock() left the counters alone they would still read 100, and the check for 600
      // would fail. A tile with no time-lock gets 0 in both.
      t.timeLock = t._timeLock = t.timeLock ? 100 : 0; // a countdown under way
      bool taken = timeLock ? t.setTimeLock() : t.setIsLock();
      EXPECT_EQ(taken, timeLock ? c.timeLockTaken : c.lockTaken) << c.name << (timeLock ? ", time-lock" : ", lock");
      if (taken && timeLock) {
        EXPECT_FALSE(t.isLock()) << c.name;
        EXPECT_EQ(t.timeLock, 600) << c.name << ": starts again from the full count";
        EXPECT_EQ(t._timeLock, 600) << c.name;
      }
      if (taken && !timeLock) {
        EXPECT_TRUE(t.isLock()) << c.name;
        EXPECT_EQ(t.timeLock + t._timeLock, 0) << c.name << ": the countdown ends";
        EXPECT_EQ(t.lockFrame(), 1) << c.name;
      }
    }
  }
}

TEST_F(TilesTest, APlacedBigTileNeverTakesAColourAroundIt) {
  struct Case {
    const char* name;
    int kind, col, row;
    std::vector<std::string> rows;
    std::set<int> allowed;
  } cases[] = {
      // The cells around a wide tile at (1,1): (0,1), (3,1), (1,0), (2,0), (1,2), (2,2).
      {"wide", WIDE, 1, 1, {".12.", "5..3", ".44."}, {6, 7}},
      // The colours of its own two cells do not count.
      {"wide over its own colours", WIDE, 1, 1, {".12.", "5663", ".44."}, {6, 7}},
      // Around a tall tile at (1,1): (0,1), (0,2), (2,1), (2,2), (1,0), (1,3).
      {"tall", TALL, 1, 1, {".1.", "2.3", "4.5", ".6."}, {7}},
      // All seven colours around a square: it takes one that shows once.
      {"square", SQUARE, 1, 1, {".12.", "3..4", "5..6", ".77."}, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    std::set<int> taken;
    // A hundred placements make it all but certain that each permitted colour comes up. With six
    // equally likely colours the chance of missing one is about 6 * (5/6)^100, below one in ten
    // million. Comparing sets then catches a forbidden colour as well as a permitted one that is
    // never drawn.
    for (int i = 0; i < 100; ++i) {
      checker();
      paint(c.rows);
      ASSERT_TRUE(tile(c.col, c.row)->setCover(c.kind, game.board, 0, &random)) << c.name;
      taken.insert(tile(c.col, c.row)->id());
    }
    EXPECT_EQ(taken, c.allowed) << c.name << ": uniform among the colours that qualify";
  }
}

// The wide tile covers (0,1) and (1,1). Its neighbours in the painted rows show 1, 2, 3, 4 and 5,
// and the cell at column -1 is given 6, which leaves 7 alone. If the ghost cell were ignored, 6
// would qualify too, and twenty rounds would hardly all give 7.
TEST_F(TilesTest, AnAnchorInColumnZeroCountsTheGhostCell) {
  for (int i = 0; i < 20; ++i) {
    checker();
    paint({"12", "..3", "45"});
    tile(-1, 1)->setId(6);
    ASSERT_TRUE(tile(0, 1)->setCover(WIDE, game.board, 0, &random));
    EXPECT_EQ(tile(0, 1)->id(), 7);
  }
}

// Each case spoils one condition. A wide tile at (7,2) would reach column 8 and a tall one at
// (2,7) row 8; the square's falling cell is its diagonal one, (3,3); the tall tile at (3,1) also
// occupies (3,2), the wide tile's partner.
TEST_F(TilesTest, APlacementNeedsEveryCellPresentRestingAndPlain) {
  struct Case {
    const char* name;
    int kind, col, row;
    void (*prepare)(TilesTest&);
  } cases[] = {
      {"wide in column 7", WIDE, 7, 2, [](TilesTest&) {}},
      {"tall in row 7", TALL, 2, 7, [](TilesTest&) {}},
      {"a partner falling", SQUARE, 2, 2, [](TilesTest& f) { f.tile(3, 3)->type = FALLING; }},
      {"a partner in another big tile", WIDE, 2, 2, [](TilesTest& f) { f.bigTile(TALL, 3, 1, 1); }},
      {"the anchor dragged", TALL, 2, 2, [](TilesTest& f) { f.tile(2, 2)->type = DRAGGED; }},
  };
  for (const Case& c : cases) {
    checker();
    c.prepare(*this);
    int before = tile(c.col, c.row)->id();
    EXPECT_FALSE(tile(c.col, c.row)->setCover(c.kind, game.board, 0, &random)) << c.name;
    EXPECT_EQ(tile(c.col, c.row)->id(), before) << c.name;
  }
}

TEST_F(TilesTest, ABigTileDropsTheLocksOfItsCellsAndHidesItsPartners) {
  tile(2, 2)->setIsLock();
  tile(3, 3)->setTimeLock();
  ASSERT_TRUE(tile(2, 2)->setCover(SQUARE, game.board, 0, &random));
  for (Cards* t : {tile(2, 2), tile(3, 2), tile(2, 3), tile(3, 3)}) {
    EXPECT_FALSE(t->isLock());
    EXPECT_EQ(t->timeLock + t->_timeLock, 0);
    EXPECT_EQ(t->cover, SQUARE);
    EXPECT_EQ(t->id(), tile(2, 2)->id());
    EXPECT_EQ(t->coverArr, tile(2, 2)->coverArr) << "one list shared";
  }
  // The shared list holds the partners only, in the order right, below, diagonal; the anchor is
  // not in it.
  EXPECT_EQ(*tile(2, 2)->coverArr, (std::vector<Cards*>{tile(3, 2), tile(2, 3), tile(3, 3)}));
  EXPECT_TRUE(tile(2, 2)->visible && tile(2, 2)->isFirst);
  EXPECT_FALSE(tile(3, 2)->visible || tile(2, 3)->visible || tile(3, 3)->visible);
  EXPECT_EQ(tile(2, 2)->scaleX, 2);
  EXPECT_EQ(tile(2, 2)->scaleY, 2);
}

// A locked tile spends its removal on the lock: it keeps its colour and rests, and no vanish is
// recorded. A time-lock gives no such protection, so the second tile goes at once.
TEST_F(TilesTest, RemovalUnlocksALockedTileAndClearsARunningCountdown) {
  Cards& locked = *tile(1, 1);
  locked.setIsLock();
  int colour = locked.id();
  locked.setXiaoShi(effects);
  EXPECT_FALSE(locked.isLock());
  EXPECT_EQ(locked.id(), colour);
  EXPECT_EQ(locked.type, RESTING);
  EXPECT_TRUE(effects.vanishes.empty());

  Cards& timed = *tile(2, 2);
  timed.setTimeLock();
  timed.txt = "15";
  timed.setXiaoShi(effects);
  EXPECT_EQ(timed.txt, "");
  EXPECT_EQ(timed.timeLock + timed._timeLock, 0);
  EXPECT_EQ(timed.type, VANISHING);
  EXPECT_EQ(timed.id(), EMPTY);
  EXPECT_EQ(effects.vanishes, (std::vector<std::pair<double, double>>{{118, 118}}));
}

} // namespace
} // namespace slidematch::test
