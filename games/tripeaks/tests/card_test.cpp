// The card: values, faces and the fit rule.
#include "card.hpp"
#include "card_table.hpp"

#include <gtest/gtest.h>

namespace tripeaks {
namespace {

// Values run through the four suits of one rank before the next: value = (rank - 1) * 4 + suit. So
// 8 is rank 2, suit 4 (4 + 4), and 49 is the first of rank 13 (48 + 1).
TEST(CardTest, AValueGivesRankSuitAndTheFrameOfItsFace) {
  struct Case {
    int value, rank, suit;
  } cases[] = {{1, 1, 1}, {2, 1, 2}, {4, 1, 4}, {8, 2, 4}, {13, 4, 1}, {48, 12, 4}, {49, 13, 1}, {52, 13, 4}};
  for (const Case& c : cases) {
    Card card;
    card.setIdType(c.value, true);
    EXPECT_EQ(card.id, c.rank) << c.value;
    EXPECT_EQ(card.type, c.suit) << c.value;
    EXPECT_EQ(card.frame, c.value) << "the face frame equals the value";
  }
}

TEST(CardTest, AFaceDownCardKeepsItsBackUntilOpened) {
  Card card;
  EXPECT_EQ(card.frame, BACK_FRAME) << "a new card shows its back";
  EXPECT_FALSE(card.isOk);
  // Value 30 means rank 8, suit 2; the two setters then replace both, and the back has to survive
  // all three calls.
  card.setIdType(30, false);
  card.setId(5);
  card.setType(3);
  EXPECT_EQ(card.frame, BACK_FRAME);
  card.openCard();
  // Rank 5 and suit 3 give frame 19, so the face comes from the latest setters and not from 30.
  // Rank 7 below would give 27, but must not show.
  EXPECT_EQ(card.frame, (5 - 1) * 4 + 3);
  EXPECT_FALSE(card.isOpen) << "opening shows the face without making the card face up";
  card.setId(7);
  EXPECT_EQ(card.frame, (5 - 1) * 4 + 3) << "still not face up: the face shown stays";

  Card joker;
  joker.isOpen = true;
  joker.setId(0);
  EXPECT_EQ(joker.frame, JOKER_FRAME);
  joker.closeCard();
  EXPECT_EQ(joker.frame, BACK_FRAME);
  EXPECT_FALSE(joker.isOpen);
}

// Ranks fit when they differ by 1, or by 12 for king and ace; 12 on 1 differs by 11 and fails. A
// waste of 0, the joker's rank, takes the 9 and the king alike.
TEST(CardTest, ACardFitsOneRankAboveOrBelowWithKingAndAceAdjacent) {
  struct Case {
    int rank, waste;
    bool fit;
  } cases[] = {{5, 6, true},  {6, 5, true}, {1, 13, true}, {13, 1, true}, {12, 1, false}, {7, 7, false},
               {3, 5, false}, {1, 2, true}, {9, 0, true},  {13, 0, true}, {2, 13, false}, {13, 12, true}};
  for (const Case& c : cases) EXPECT_EQ(fits(c.rank, c.waste), c.fit) << c.rank << " on " << c.waste;
}

TEST(CardTableTest, CardsStackBelowOrAboveTheContentAndComeToTheFront) {
  CardTable table;
  Card* a = table.addAbove();
  Card* b = table.addBelow();
  Card* c = table.addBelow();
  Card* d = table.addAbove();
  ASSERT_EQ(table.below().size(), 2u);
  EXPECT_EQ(table.below()[0].get(), c) << "the last added below lies lowest";
  EXPECT_EQ(table.below()[1].get(), b);
  EXPECT_EQ(table.above().back().get(), d);
  auto version = table.version();
  table.bringToFront(c);
  EXPECT_EQ(table.above().back().get(), c);
  EXPECT_GT(table.version(), version);
  table.remove(a);
  EXPECT_FALSE(table.holds(a));
  // Four added and one removed leave three: bringing c to the front moved it between the stacks
  // without adding a card.
  EXPECT_EQ(table.size(), 3u);
  EXPECT_NE(b->uid, d->uid);
}

} // namespace
} // namespace tripeaks
