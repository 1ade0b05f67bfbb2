// Moves, the score with its streak multiplier, penalties and the undo.
#include "game_fixture.hpp"

namespace tripeaks::testing {
namespace {

using PlayTest = GameFixture;

// A card earns (1 + its number in the streak) * multiplier * 100, with the multiplier as it stood
// before the card. Card 4 earns 5 * 1 * 100 = 500 and then raises the multiplier to 1.5, so card 5
// earns 6 * 1.5 * 100 = 900. The other raises come after cards 8, 12 and 16.
TEST_F(PlayTest, AnUnbrokenStreakScoresMoreWithEachCardAndRaisesTheMultiplier) {
  startAt(3);
  const std::int32_t expected[] = {200,  300,  400,  500,  900,  1050, 1200, 1350, 2000, 2200,
                                   2400, 2600, 4200, 4500, 4800, 5100, 9000, 9500, 10000};
  const char* multiplier[] = {"1", "1", "1", "1.5", "1.5", "1.5", "1.5", "2", "2", "2",
                              "2", "3", "3", "3",   "3",   "5",   "5",   "5", "5"};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    // scoreOf settles after the press, so a row advance on the way has finished before the next
    // card is pressed.
    EXPECT_EQ(scoreOf(fittingOpenCard()), expected[i]) << "card " << i + 1;
    EXPECT_EQ(game.num(), std::int32_t(i + 1));
    EXPECT_EQ(game.numBig(), std::int32_t(i + 1));
    EXPECT_EQ(game.multiplierText(), multiplier[i]) << "after card " << i + 1;
  }
  EXPECT_EQ(out.count("SClear"), std::ptrdiff_t(std::size(expected)));
}

// num counts the current streak and the multiplier is kept apart from it. The joker leaves both
// alone. A stock card sets num to 0 but keeps 1.5, so the next row card counts as number 1 and
// earns 2 * 1.5 * 100 = 300.
TEST_F(PlayTest, TheJokerKeepsTheStreakAndAStockCardEndsItButNotTheMultiplier) {
  startAt(1);
  for (int i = 0; i < 4; ++i) scoreOf(fittingOpenCard());
  EXPECT_EQ(game.multiplierText(), "1.5");
  EXPECT_EQ(scoreOf(board.jokerPile().back()), 0);
  EXPECT_EQ(game.num(), 4);
  EXPECT_EQ(wasteRank(), 0);
  EXPECT_EQ(board.waste().back()->frame, JOKER_FRAME);
  EXPECT_EQ(scoreOf(fittingOpenCard()), (1 + 5) * 1.5 * 100) << "the streak went on past the joker";
  Card* top = board.stock().back();
  EXPECT_EQ(scoreOf(top), 0);
  EXPECT_EQ(game.num(), 0);
  EXPECT_EQ(game.multiplierText(), "1.5") << "the multiplier never falls within a level";
  EXPECT_NE(top->frame, BACK_FRAME) << "a turned stock card shows its face";
  EXPECT_EQ(board.waste().back(), top);
  EXPECT_EQ(out.count("SClear2"), 1);
  EXPECT_EQ(scoreOf(fittingOpenCard()), 2 * 1.5 * 100);
}

// The deal puts one card on the waste, so the second play makes three and pushes the oldest out.
// The table owns the cards, which means a card dropped from the waste has to leave the table too.
TEST_F(PlayTest, TheWasteKeepsItsTwoTopCards) {
  startAt(1);
  const Card* first = board.wasteTop();
  Card* second = fittingOpenCard();
  press(second);
  // The rank is chosen after the second card has landed, so it fits that card and not the first.
  press(fittingOpenCard());
  ASSERT_EQ(board.waste().size(), 2u);
  EXPECT_EQ(board.waste().front(), second);
  // The card may be gone by now, so the pointer serves as an address to look up and must not be
  // read through.
  EXPECT_FALSE(board.table.holds(first)) << "the oldest left the table";
  EXPECT_EQ(board.table.above().back().get(), board.wasteTop()) << "a played card comes to the front";
  EXPECT_FALSE(board.wasteTop()->isOk);
  EXPECT_EQ(board.wasteTop()->x, 570);
}

// The penalty is the smaller of 100 and the score: 40 loses 40 and ends at 0, while 750 loses 100.
// At 0 the error sound still plays, but no text appears.
TEST_F(PlayTest, ACardThatDoesNotFitCostsAHundredButNeverMoreThanTheScore) {
  struct Case {
    std::int32_t score, after;
    const char* text;
  } cases[] = {{0, 0, nullptr}, {40, 0, "-40"}, {100, 0, "-100"}, {750, 650, "-100"}};
  for (const Case& c : cases) {
    // The recorder lives through all the cases, so earlier sounds must go before this case counts
    // its own.
    out.effects.clear();
    startAt(1, c.score);
    Card* card = board.getCanClick().front();
    card->setId(wasteRank()); // equal ranks never fit
    press(card);
    EXPECT_EQ(game.score(), c.after) << c.score;
    EXPECT_EQ(out.count("SError"), 1) << c.score;
    if (c.text) {
      ASSERT_EQ(game.floatingTexts().size(), 1u) << c.score;
      EXPECT_EQ(game.floatingTexts().back().text, c.text);
      EXPECT_EQ(game.floatingTexts().back().x, 200) << "at the pointer";
    } else {
      EXPECT_TRUE(game.floatingTexts().empty()) << "nothing to take, nothing shown";
    }
    EXPECT_EQ(at(0, 0), card) << "the board is as it was";
    // Lets the text run through its eleven ticks, so the next case does not count it as well.
    for (int i = 0; i < 11; ++i) game.onFrame();
  }
}

// A text starts at the pointer, here y = 300, and rises 2 pixels a tick to 280 after ten. The
// eleventh tick removes it, so the last step is not seen on the list.
TEST_F(PlayTest, FloatingTextsRiseTwentyTwoPixelsOverElevenTicks) {
  startAt(1);
  press(fittingOpenCard());
  ASSERT_EQ(game.floatingTexts().size(), 1u);
  EXPECT_EQ(game.floatingTexts()[0].text, "200");
  for (int i = 0; i < 10; ++i) game.onFrame();
  EXPECT_EQ(game.floatingTexts()[0].y, 300 - 20);
  game.onFrame();
  EXPECT_TRUE(game.floatingTexts().empty());
}

// The waste size shows what an undo can restore. It is 1 after the deal and 2 after the first
// play. The second play drops the oldest card and keeps it at 2, and the undo takes the newest
// back, leaving 1.
TEST_F(PlayTest, UndoPutsTheLastCardBackWhereItCameFromAndKeepsThePoints) {
  struct Case {
    const char* name;
    int from; // 0 a row card, 1 the stock, 2 the joker
  } cases[] = {{"row card", 0}, {"stock card", 1}, {"joker", 2}};
  for (const Case& c : cases) {
    startAt(1, 0);
    press(fittingOpenCard());
    std::int32_t score = game.score(), streak = game.num();
    Card* card = c.from == 0 ? fittingOpenCard() : c.from == 1 ? board.stock().back() : board.jokerPile().back();
    double x = card->x, y = card->y;
    std::size_t stock = board.stock().size(), jokers = board.jokerPile().size();
    int row = 0, slot = 0;
    // Finds the place of a row card only. For the stock and the joker the slot stays 0, 0 and is
    // not used below.
    board.findInRows(card, row, slot);
    press(card);
    ASSERT_TRUE(game.undoArmed()) << c.name;
    std::int32_t earned = game.score();
    game.pressButton("bt_undo");
    EXPECT_FALSE(game.undoArmed()) << c.name;
    EXPECT_EQ(card->x, x) << c.name;
    EXPECT_EQ(card->y, y) << c.name;
    EXPECT_TRUE(card->isOk) << c.name;
    EXPECT_EQ(board.waste().size(), 1u) << c.name << ": the dropped card does not come back";
    EXPECT_EQ(game.score(), earned) << c.name << ": the points stay";
    EXPECT_GE(earned, score);
    if (c.from == 0) {
      EXPECT_EQ(at(row, slot), card);
      EXPECT_EQ(game.num(), streak + 1) << "the streak stays";
    } else if (c.from == 1) {
      EXPECT_EQ(board.stock().size(), stock);
      EXPECT_EQ(board.stock().back(), card);
      EXPECT_EQ(card->frame, BACK_FRAME);
      EXPECT_EQ(game.num(), 0) << "a reset streak stays reset";
    } else {
      EXPECT_EQ(board.jokerPile().size(), jokers);
      EXPECT_EQ(card->frame, JOKER_FRAME);
    }
    // An undo disarms itself, so the second press must find nothing to take back and leave the
    // waste's top card alone.
    const Card* top = board.wasteTop();
    game.pressButton("bt_undo");
    EXPECT_EQ(board.wasteTop(), top) << c.name << ": a second undo does nothing";
  }
}

// The record of the last move belongs to the last accepted card. The refused card is another front
// card, since slot (0, 0) is empty after the first play, and the undo must fill that slot again
// with the card that left it.
TEST_F(PlayTest, ARefusedCardLeavesTheUndoArmed) {
  startAt(1);
  Card* played = fittingOpenCard();
  press(played);
  Card* wrong = board.getCanClick().front();
  wrong->setId(wasteRank());
  press(wrong);
  EXPECT_TRUE(game.undoArmed());
  game.pressButton("bt_undo");
  EXPECT_EQ(at(0, 0), played);
}

TEST_F(PlayTest, CardsUncoveredByAnUndoneMoveStayFaceUpButCannotBePressed) {
  startAt(1);
  takeAway(2, 1);
  takeAway(2, 2);
  // takeAway does not update the click flags. Without this scan the peak would not be marked open
  // and the press would not play it.
  board.getCanClick();
  Card* peak = at(3, 1);
  peak->setId(wasteRank() % 13 + 1);
  press(peak);
  Card* behind = at(4, 1);
  ASSERT_TRUE(behind->isOk);
  // The undo puts the peak back and the flags are worked out again, which covers (4, 1) once more.
  // Its face stays up, because a scan turns cards up but not down.
  game.pressButton("bt_undo");
  EXPECT_FALSE(behind->isOk);
  EXPECT_NE(behind->frame, BACK_FRAME);
  EXPECT_TRUE(peak->isOk);
}

// Slot (1, 3) lies under (0, 3) and (0, 4), so it has no click after the deal, and hovering over
// it must not mark it.
TEST_F(PlayTest, HighlightFollowsThePointerOnClickableCardsOnly) {
  startAt(1);
  Card* open = at(0, 3);
  Card* covered = at(1, 3);
  game.hover(open, true);
  game.hover(covered, true);
  EXPECT_TRUE(open->highlighted);
  EXPECT_FALSE(covered->highlighted);
  game.hover(open, false);
  EXPECT_FALSE(open->highlighted);
}

} // namespace
} // namespace tripeaks::testing
