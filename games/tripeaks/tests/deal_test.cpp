// The deal of a level: what lies where, how many values each part takes,
// the stacking order and the flights.
#include "game_fixture.hpp"

namespace tripeaks::testing {
namespace {

using DealTest = GameFixture;

// Up to level 26, level n deals n + 1 decks: 43 row cards, 1 waste card, a stock of 26 - n, n
// refill stocks of that same size, and the rest to the pool. Level 2 has 156 values; 43, 1, 24 and
// 2 * 24 take 116 and leave 40. The joker is not part of this sum.
TEST_F(DealTest, StockRefillStocksAndPoolFollowTheLevel) {
  struct Case {
    std::int32_t level;
    std::size_t stock, refills, refillSize, pool;
  } cases[] = {
      {1, 25, 1, 25, 10},
      {2, 24, 2, 24, 40},
      {3, 23, 3, 23, 72},
      {4, 22, 4, 22, 106},
      {5, 21, 5, 21, 142},
      {25, 1, 25, 1, 22 + 25 * 51 - 15},
      // From level 26 the stock and every refill stock are empty: each refill deck goes whole to the pool.
      {26, 0, 26, 0, 23 + 26 * 52 - 15},
      {40, 0, 40, 0, 23 + 40 * 52 - 15},
  };
  for (const Case& c : cases) {
    // The cases share one game, so each start must also clear the previous level's piles, or the
    // counts would add up.
    game.start(c.level, 0);
    EXPECT_EQ(board.stock().size(), c.stock) << c.level;
    ASSERT_EQ(board.diPai.size(), c.refills) << c.level;
    for (const auto& refill : board.diPai) EXPECT_EQ(refill.size(), c.refillSize) << c.level;
    EXPECT_EQ(board.arrCont.size(), c.pool) << c.level;
    EXPECT_EQ(board.jokerPile().size(), 1u);
    EXPECT_EQ(board.waste().size(), 1u);
  }
}

TEST_F(DealTest, EveryValueOfEachDeckIsDealtOnce) {
  game.start(3, 0);
  // Index 0 stays unused, so a value is its own index. Row, stock and waste cards hold rank and
  // suit and are turned back into values, 13 and 4 giving 52; the refills and the pool hold values
  // already.
  std::vector<int> seen(53, 0);
  auto count = [&](int value) { ++seen[std::size_t(value)]; };
  for (const auto& row : board.upCard)
    for (Card* c : row)
      if (c) count((c->id - 1) * 4 + c->type);
  for (Card* c : board.stock()) count((c->id - 1) * 4 + c->type);
  count((board.wasteTop()->id - 1) * 4 + board.wasteTop()->type);
  for (const auto& refill : board.diPai)
    for (int v : refill) count(v);
  for (int v : board.arrCont) count(v);
  for (int v = 1; v <= 52; ++v) EXPECT_EQ(seen[std::size_t(v)], 1 + 3) << "value " << v << ": one per deck";
}

TEST_F(DealTest, TheRowsHoldThreePeaksWithTwoFaceDownRowsBehind) {
  game.start(1, 0);
  // The slots held by rows 0 to 5: 10, 9, 6 and 3 cards face up, then 6 and 9 face down.
  const std::vector<int> slots[] = {
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 4, 5, 7, 8}, {1, 4, 7}, {1, 2, 4, 5, 7, 8},
      {0, 1, 2, 3, 4, 5, 6, 7, 8}};
  for (int r = 0; r < Board::ROWS; ++r) {
    std::vector<int> held;
    for (int c = 0; c < Board::SLOTS; ++c)
      if (Card* card = at(r, c)) {
        held.push_back(c);
        // Face up and isOk are separate: rows 1 to 3 show their faces but are not yet isOk.
        EXPECT_EQ(card->isOpen, r < 4) << "row " << r;
        EXPECT_EQ(card->isOk, r == 0) << "only the front row is open";
        EXPECT_EQ(card->frame == BACK_FRAME, r >= 4) << "row " << r;
      }
    EXPECT_EQ(held, slots[r]) << "row " << r;
  }
  // Gap rows stand midway between markers, each row 60 pixels further back.
  Point gap = board.slotPosition(1, 3, false);
  // Slots 3 and 4 have their markers at 325 and 400; the midpoint 362.5 is cut to 362.
  EXPECT_EQ(gap.x, double(std::int32_t((100 + 75 * 3 + 100 + 75 * 4) / 2.0)));
  EXPECT_EQ(gap.y, 400 - 60);
  // Row 4 stands on the marker itself, 100 + 75, and four steps of 60 back.
  EXPECT_EQ(at(4, 1)->x, 175);
  EXPECT_EQ(at(4, 1)->y, 400 - 240) << "the back rows are placed, not flown";
  EXPECT_EQ(board.jokerPile().front()->frame, JOKER_FRAME);
  EXPECT_TRUE(board.jokerPile().front()->isOk);
  EXPECT_FALSE(board.wasteTop()->isOk);
  for (Card* c : board.stock()) {
    EXPECT_TRUE(c->isOk);
    EXPECT_EQ(c->frame, BACK_FRAME);
  }
}

TEST_F(DealTest, TheFaceUpRowsFlyFromTheStockOneAfterAnother) {
  game.start(1, 0);
  // The 28 flyers are the face-up rows, 10 + 9 + 6 + 3. Their times run from 5 to 32, so one lands
  // on each tick from the fifth on.
  ASSERT_EQ(board.flyArr.size(), 28u);
  for (std::size_t i = 0; i < 28; ++i) {
    EXPECT_EQ(board.flyArr[i]->time, std::int32_t(5 + i));
    EXPECT_EQ(board.flyArr[i]->x, 450);
  }
  EXPECT_EQ(board.flyArr.front(), at(3, 1)) << "the peaks first, the front row last";
  EXPECT_EQ(board.flyArr.back(), at(0, 9));
  Card* first = board.flyArr.front();
  // One tick waits, then 5/6 and 2/5 of the way left, then 2/3, 1/2, there.
  game.onFrame();
  EXPECT_EQ(first->x, 450);
  game.onFrame();
  EXPECT_DOUBLE_EQ(first->x, first->xx + (450.0 - first->xx) * 5 / 6);
  EXPECT_DOUBLE_EQ(first->y, first->yy + (530.0 - first->yy) * 2 / 5);
  // Each fraction applies to the way still left after the tick before, so x is read again here:
  // 5/6 and then 2/3 leave 5/9 of the whole way.
  double x = first->x;
  game.onFrame();
  EXPECT_DOUBLE_EQ(first->x, first->xx + (x - first->xx) * 2 / 3);
  game.onFrame();
  game.onFrame();
  EXPECT_EQ(first->x, first->xx);
  EXPECT_EQ(first->y, first->yy);
  EXPECT_EQ(board.flyArr.size(), 27u);
  // These are ticks 6 to 31, 26 in all, and each lands one card: 27 - 26 leaves only the one with
  // time 32.
  for (int i = 6; i < 32; ++i) game.onFrame();
  EXPECT_EQ(board.flyArr.size(), 1u);
  EXPECT_EQ(game.time(), PeaksGame::LEVEL_TICKS) << "the clock stands while cards fly";
  game.onFrame();
  EXPECT_TRUE(board.flyArr.empty()) << "the last card lands on tick 32";
  EXPECT_EQ(game.time(), PeaksGame::LEVEL_TICKS - 1) << "and the clock starts on the same tick";
}

TEST_F(DealTest, TheTableStacksBackRowsLowAndTheFrontRowAndStockHigh) {
  game.start(1, 0);
  std::vector<Card*> below, above;
  for (const auto& c : board.table.below()) below.push_back(c.get());
  for (const auto& c : board.table.above()) above.push_back(c.get());
  ASSERT_EQ(below.size(), 9u + 6 + 2);
  // Each card added below goes under the earlier ones, so a row's last slot comes first: row 5
  // fills indexes 0 to 8, row 4 fills 9 to 14, then waste and joker.
  EXPECT_EQ(below[0], at(5, 8)) << "row 5 lowest";
  EXPECT_EQ(below[9], at(4, 8));
  EXPECT_EQ(below[15], board.wasteTop());
  EXPECT_EQ(below[16], board.jokerPile().front());
  EXPECT_EQ(above.front(), at(3, 1));
  // Indexes 0 to 27 are the flying cards in flight order; the stock follows from 28.
  EXPECT_EQ(above[27], at(0, 9));
  EXPECT_EQ(above.back(), board.stock().back()) << "the stock lies uppermost";
}

TEST_F(DealTest, EachDealResetsTheCountersButNotTheScore) {
  struct Case {
    std::int32_t level;
    int background;
  } cases[] = {{1, 3}, {2, 1}, {3, 2}, {4, 3}, {5, 1}};
  // Backgrounds repeat every three levels, so level 4 shows 3 again, as level 1 does.
  for (const Case& c : cases) {
    game.start(c.level, 1234);
    EXPECT_EQ(game.backgroundFrame(), c.background) << c.level;
    EXPECT_EQ(game.clockText(), "05:00");
    EXPECT_EQ(game.score(), 1234);
    EXPECT_EQ(game.numBig(), 0);
    EXPECT_EQ(game.multiplierText(), "1");
    EXPECT_FALSE(game.undoArmed());
    EXPECT_TRUE(game.floatingTexts().empty()) << "setting the start score shows nothing";
  }
  // One for each start, and the table has five cases.
  EXPECT_EQ(out.count("SCardsinit"), 5);
}

} // namespace
} // namespace tripeaks::testing
