// The open scan, the row advance with its cycle and pool, the refill, and
// the order of the after-move routine's tests.
#include "game_fixture.hpp"

#include <set>

namespace tripeaks::testing {
namespace {

using OpenRuleTest = GameFixture;
using Slot = std::pair<int, int>;

// Gathers the open row cards of rows 1 to lastRow as slots. getCanClick does the scan and
// findInRows turns each card back into its place, so a card that is in no row is left out. A set
// makes the comparison independent of the order in which the scan finds the cards.
std::set<Slot> openBehindTheFront(Board& board, int lastRow) {
  std::set<Slot> open;
  for (Card* c : board.getCanClick()) {
    int r = 0, s = 0;
    if (board.findInRows(c, r, s) && r > 0 && r <= lastRow) open.insert({r, s});
  }
  return open;
}

// Which two slots cover a card depends on the parity. With addToOne true, (1, 8) lies under (0, 8)
// and (0, 9), so both must go. With it false, (1, 1) lies under (0, 0) and (0, 1), while (1, 0) at
// the edge lies under (0, 0) alone. The relation swaps from row to row: (3, 1) waits for (2, 1)
// and (2, 2), but (4, 1) and (4, 2) both wait for (3, 1).
TEST_F(OpenRuleTest, ACardOpensWhenNoCardOfTheRowInFrontCoversIt) {
  struct Case {
    const char* name;
    bool addToOne;
    std::vector<Slot> cleared;
    std::set<Slot> open;
  } cases[] = {
      {"gap row behind a marker row, at the right edge", true, {{0, 8}, {0, 9}}, {{1, 8}}},
      {"one covering card left", true, {{0, 9}}, {}},
      {"marker row behind a gap row, at the left edge", false, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}},
      {"marker row behind a gap row, one covering card left", false, {{0, 1}}, {}},
      {"a peak opens when the two cards in front are gone", true, {{2, 1}, {2, 2}}, {{3, 1}}},
      {"both back cards open when the peak in front is gone", true, {{3, 1}}, {{4, 1}, {4, 2}}},
      {"the deal's rows: nothing behind the front is open", true, {}, {}},
  };
  for (const Case& c : cases) {
    game.start(1, 0);
    if (!c.addToOne) {
      // A full front row of a gap shape: shift the parity and fill row 0 at 0 to 9.
      board.addToOne = false;
      // The loop fills the gaps of row 1, so the edge cases find a card at each slot behind the
      // front row.
      for (int s = 0; s < Board::SLOTS; ++s)
        if (!at(1, s)) board.upCard[1][std::size_t(s)] = board.table.addAbove();
    }
    for (auto [r, s] : c.cleared) takeAway(r, s);
    // A parity turned by hand holds for row 1 only: the deal's rows behind it keep their shapes.
    EXPECT_EQ(openBehindTheFront(board, c.addToOne ? Board::ROWS : 1), c.open) << c.name;
  }
}

// getCanClick is more than a query: it turns newly opened cards face up and sets isOk on the row
// cards. Both calls here drop the result and are made for that effect, because takeAway and a
// direct write to upCard leave the flags as they were.
TEST_F(OpenRuleTest, AnOpenedCardShowsItsFaceAndACoveredOneLosesItsClick) {
  game.start(1, 0);
  takeAway(2, 1);
  takeAway(2, 2);
  takeAway(3, 1);
  board.getCanClick();
  EXPECT_NE(at(4, 1)->frame, BACK_FRAME);
  EXPECT_TRUE(at(4, 1)->isOk);
  board.upCard[3][1] = board.table.addAbove();
  board.getCanClick();
  EXPECT_FALSE(at(4, 1)->isOk) << "covered again";
  EXPECT_NE(at(4, 1)->frame, BACK_FRAME) << "keeps its face up";
}

// Each pass takes one new back row from the pool and counts its cards, so the recorded counts show
// the cycle 6, 3, 6, 9. Level 1 stops after 9 cards, level 2 after 39 and level 3 after 72. The
// loop relies on advance leaving arrCont empty once the next row cannot be filled.
TEST_F(OpenRuleTest, NewBackRowsFollowTheCycleUntilThePoolCannotFillTheNext) {
  struct Case {
    std::int32_t level;
    std::vector<int> rows;
  } cases[] = {
      {1, {6, 3}},
      {2, {6, 3, 6, 9, 6, 3, 6}},
      {3, {6, 3, 6, 9, 6, 3, 6, 9, 6, 3, 6, 9}},
  };
  for (const Case& c : cases) {
    game.start(c.level, 0);
    std::vector<int> rows;
    while (!board.arrCont.empty()) {
      bool parity = board.addToOne;
      board.advance();
      EXPECT_EQ(board.addToOne, !parity);
      EXPECT_EQ(board.downInt, Board::SLIDE_TICKS);
      int n = 0;
      for (int s = 0; s < Board::SLOTS; ++s)
        if (Card* card = at(5, s)) {
          ++n;
          // 40 is six pitches of 60 behind the front row at 400. The resting place of row 5 is 400
          // - 300 = 100, so the new row has one whole slide ahead of it.
          EXPECT_EQ(card->y, 400 - 360) << "one row pitch behind row 5";
          EXPECT_EQ(card->frame, BACK_FRAME);
        }
      if (n > 0) {
        Card* lowest = board.table.below().front().get();
        int r = 0, s = 0;
        ASSERT_TRUE(board.findInRows(lowest, r, s));
        EXPECT_EQ(r, 5) << "a new row goes below everything";
      }
      rows.push_back(n);
      // No frames run in this test, so the slide is ended by hand before the next advance.
      board.downInt = 0;
    }
    EXPECT_EQ(rows, c.rows) << "level " << c.level;
  }
}

// The rows change their indices at once when the press finds row 0 empty, and the pictures follow
// over the next five ticks. That is why at(0, 0) is already the old row 1 card while its y still
// has 60 pixels to go.
TEST_F(OpenRuleTest, TheSlideMovesEveryRowForwardByOnePitchInFiveTicks) {
  startAt(1);
  for (int s = 0; s < Board::SLOTS; ++s) takeAway(0, s);
  Card* back = at(5, 0);
  Card* front = at(1, 0);
  game.pressCard(board.stock().back(), 0, 0);
  EXPECT_EQ(at(0, 0), front) << "the empty front row went";
  EXPECT_FALSE(game.gateOpen());
  EXPECT_FALSE(game.undoArmed()) << "an advance closes the undo";
  std::int32_t clock = game.time();
  for (int i = 1; i <= 5; ++i) {
    game.onFrame();
    // 12 pixels a tick: the back card goes from 100 through 112, 124, 136 and 148 to 160, the
    // resting place of row 4.
    EXPECT_EQ(back->y, 400 - 300 + 12 * i);
  }
  EXPECT_EQ(front->y, 400);
  EXPECT_EQ(game.time(), clock) << "the clock stands while rows slide";
  EXPECT_TRUE(game.gateOpen());
}

// The press both empties the stock and finds row 0 empty, so two follow-ups compete. The refill
// comes first and ends the routine, which leaves the advance to a later move.
TEST_F(OpenRuleTest, AnEmptyStockTakesTheLastRefillStockFlyingInAndTestsNothingElse) {
  startAt(2);
  while (board.stock().size() > 1) board.table.remove(board.stock().back()), board.stock().pop_back();
  for (int s = 0; s < Board::SLOTS; ++s) takeAway(0, s);
  // A copy, because the refill removes this entry from diPai.
  std::vector<int> last = board.diPai.back();
  game.pressCard(board.stock().back(), 0, 0);
  EXPECT_EQ(board.diPai.size(), 1u);
  ASSERT_EQ(board.stock().size(), last.size());
  EXPECT_FALSE(at(0, 0)) << "no advance on the move that refilled";
  for (std::size_t i = 0; i < last.size(); ++i) {
    Card* card = board.stock()[i];
    // A card number packs rank and type as (id - 1) * 4 + type, so id 3 with type 2 is 10. The
    // refill reads its stock from the back, which makes stock()[0] the last number of the list.
    EXPECT_EQ((card->id - 1) * 4 + card->type, last[last.size() - 1 - i]) << "taken from its end";
    // The times run 5, 7, 9 and so on, two ticks apart from card to card.
    EXPECT_EQ(card->time, std::int32_t(5 + 2 * i));
    EXPECT_EQ(card->x, Board::REFILL_FROM.x);
    EXPECT_TRUE(card->isOk);
  }
  EXPECT_FALSE(game.undoArmed());
  settle();
  EXPECT_EQ(board.stock().back()->x, 450);
}

// The dealt stock shrinks by one card a level, from 25 at level 1 to 22 at level 4 and none at
// level 26. With the stock empty after a move, the refill step runs each time: 25 entries are left
// after the joker and 24 after the row card.
TEST_F(OpenRuleTest, FromLevelTwentySixEachMoveUsesUpOneEmptyRefillStock) {
  startAt(26);
  ASSERT_TRUE(board.stock().empty());
  game.pressCard(board.jokerPile().back(), 0, 0);
  EXPECT_EQ(board.diPai.size(), 25u);
  EXPECT_FALSE(game.undoArmed());
  Card* card = fittingOpenCard();
  press(card);
  EXPECT_EQ(board.diPai.size(), 24u);
  EXPECT_TRUE(board.flyArr.empty()) << "an empty refill brings no card";
}

TEST_F(OpenRuleTest, ALossIsFoundBeforeTheRowAdvanceOfTheSameMove) {
  startAt(1);
  onlyTheBoard();
  for (int s = 1; s < Board::SLOTS; ++s) takeAway(0, s);
  Card* last = at(0, 0);
  last->setId(wasteRank() % 13 + 1);
  // Gives the cards behind a rank six steps round the circle of 13 from the card to be played: 3
  // gives 9, and 12 gives 5. A fit needs a neighbouring rank, so none of them can follow it.
  for (int r = 1; r < Board::ROWS; ++r)
    for (int s = 0; s < Board::SLOTS; ++s)
      if (Card* c = at(r, s)) c->setId((last->id + 5) % 13 + 1);
  // With an empty pool the row would stay empty anyway, and the missing advance would prove
  // nothing.
  ASSERT_FALSE(board.arrCont.empty());
  press(last);
  EXPECT_TRUE(game.noClear().shows());
  EXPECT_TRUE(board.rowEmpty(0)) << "no advance after a loss";
  EXPECT_EQ(board.downInt, 0);
  EXPECT_FALSE(game.undoArmed()) << "a loss closes the undo";
}

// Once the joker is played there is no stock, refill or joker left to turn to. What keeps the game
// going is the waste's rank 0, which the loss test must accept for the open cards.
TEST_F(OpenRuleTest, WithTheJokerOnTheWasteTheGameIsNotLost) {
  startAt(1);
  emptyPile(Board::STOCK);
  board.diPai.clear();
  for (Card* c : board.getCanClick()) c->setId(7);
  game.pressCard(board.jokerPile().back(), 0, 0);
  EXPECT_EQ(wasteRank(), 0);
  EXPECT_FALSE(game.noClear().shows());
}

// Rows 1 to 5 still hold cards, so the level is not over when the front row empties. An advance
// needs a pool to draw from, and without one neither indices nor positions change.
TEST_F(OpenRuleTest, OnceThePoolIsEmptyAnEmptyFrontRowStaysEmpty) {
  startAt(1);
  board.arrCont.clear();
  for (int s = 1; s < Board::SLOTS; ++s) takeAway(0, s);
  press(fittingOpenCard());
  EXPECT_TRUE(board.rowEmpty(0));
  EXPECT_TRUE(game.gateOpen()) << "no slide";
  EXPECT_TRUE(at(1, 0)->isOk) << "the cards behind are played where they stand";
}

} // namespace
} // namespace tripeaks::testing
