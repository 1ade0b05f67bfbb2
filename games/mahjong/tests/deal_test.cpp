// The deal: the order of kinds the shuffle hands out, the shuffle itself,
// the deal procedure's record that clears the board, and the board check
// that ends a level or deals a stuck board again.
#include "deal.hpp"
#include "fixed_boards.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace mahjong {
namespace {

using testing::Anchor;
using testing::layoutOf;
using testing::RecordingEvents;
using testing::tileAt;

std::vector<int> takenFromTheEnd(std::vector<int> arranged) {
  std::reverse(arranged.begin(), arranged.end());
  return arranged;
}

TEST(Deal, GetArrYieldsThePairsInAscendingKindThenTheKindsLeftAlone) {
  struct Case {
    std::vector<int> kinds, taken;
  } cases[] = {
      {{3, 1, 2, 1, 3, 2}, {1, 1, 2, 2, 3, 3}},
      {{5, 5, 5, 5, 2, 2}, {2, 2, 5, 5, 5, 5}},
      {{4, 1, 2, 1, 9}, {1, 1, 2, 4, 9}},
      {{7, 7, 7}, {7, 7, 7}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(takenFromTheEnd(Dealer::pairedOrder(c.kinds)), c.taken);
}

std::multiset<int> kinds(const Board& board) {
  std::multiset<int> k;
  for (const Tile* t : board.placed()) k.insert(t->kind);
  return k;
}

TEST(Deal, AShuffleKeepsPlacesAndKindsAndHandsTheFreeTilesAPair) {
  for (bool visible : {true, false}) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      qf::SeededRandom random(seed);
      RecordingEvents events;
      Board board;
      board.build(15, random);
      Dealer dealer(board, random, events);
      auto before = kinds(board);
      std::vector<int> places;
      for (const Tile* t : board.placed()) places.push_back(t->pos);
      std::vector<int> faces;
      for (const Tile* t : board.placed()) faces.push_back(t->face);

      dealer.shuffleKinds(visible);
      EXPECT_EQ(kinds(board), before);
      std::vector<int> placesAfter, facesAfter;
      for (const Tile* t : board.placed()) placesAfter.push_back(t->pos), facesAfter.push_back(t->face);
      EXPECT_EQ(placesAfter, places);
      EXPECT_EQ(events.count("shuffling"), visible ? 1u : 0u);
      if (visible) {
        for (const Tile* t : board.placed()) EXPECT_EQ(t->face, t->kind);
      } else {
        EXPECT_EQ(facesAfter, faces) << "a silent shuffle leaves the faces";
      }
      // The first free tiles in placement order took the smallest kinds of the board.
      std::vector<int> freeKinds;
      for (Tile* t : board.placed())
        if (freeKinds.size() < 11 && board.isFree(*t)) freeKinds.push_back(t->kind);
      std::sort(freeKinds.begin(), freeKinds.end());
      std::vector<int> smallest(before.begin(), std::next(before.begin(), std::ptrdiff_t(freeKinds.size())));
      EXPECT_EQ(freeKinds, smallest) << "seed " << seed;
      EXPECT_TRUE(dealer.randomFreePair()) << "seed " << seed;
    }
  }
}

// Plays the record of the deal: every pair free and of one kind when its
// turn comes; returns whether the board was emptied.
bool recordClearsTheBoard(Board& board, Dealer& dealer) {
  std::vector<Pair> record = dealer.record();
  for (const Pair& pair : record) {
    if (!board.onBoard(*pair[0]) || !board.onBoard(*pair[1])) continue; // put back during the deal
    if (pair[0]->kind != pair[1]->kind || !board.isFree(*pair[0]) || !board.isFree(*pair[1])) return false;
    board.take(*pair[0]);
    board.take(*pair[1]);
  }
  return board.placed().empty();
}

TEST(Deal, ASeededDealPlaysThroughOnEveryLevel) {
  int cleared = 0, deals = 0;
  for (int level = 1; level <= LEVELS; ++level) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      qf::SeededRandom random(seed * 100 + std::uint64_t(level));
      RecordingEvents events;
      Board board;
      board.build(level, random);
      Dealer dealer(board, random, events);
      dealer.shuffleKinds(true);
      auto before = kinds(board);
      std::size_t tiles = board.placed().size();
      EXPECT_EQ(dealer.dealSolvable(), Outcome::Playable) << level;
      // The board is as it was, but for the kinds; faces and markers current.
      EXPECT_EQ(board.placed().size(), tiles);
      EXPECT_EQ(kinds(board), before);
      for (Tile* t : board.placed()) {
        EXPECT_EQ(t->face, t->kind);
        EXPECT_EQ(t->marker == Marker::Free, board.isFree(*t));
      }
      // Its first pair is a move on the full board.
      ASSERT_FALSE(dealer.record().empty()) << level;
      Pair first = dealer.record().front();
      EXPECT_EQ(first[0]->kind, first[1]->kind);
      EXPECT_TRUE(board.isFree(*first[0]) && board.isFree(*first[1])) << level;
      ++deals;
      cleared += recordClearsTheBoard(board, dealer);
    }
  }
  // Most deals empty the board by their own record.
  EXPECT_GT(cleared * 10, deals * 8) << cleared << " of " << deals;
}

TEST(Deal, ASingleFreeTileOverOthersEndsTheLevel) {
  qf::SeededRandom random(1);
  RecordingEvents events;
  Board board;
  board.build(layoutOf({{0, 4, 4}, {1, 4, 4}, {0, 10, 4}, {1, 10, 4}}), random);
  board.take(*tileAt(board, 1, 10, 4));
  board.take(*tileAt(board, 0, 10, 4));
  Dealer dealer(board, random, events);
  EXPECT_EQ(dealer.checkBoard(true), Outcome::LevelOver);
  EXPECT_TRUE(events.log.empty()) << "no shuffle, no sound";
}

TEST(Deal, AnEmptyBoardEndsTheLevel) {
  qf::SeededRandom random(1);
  RecordingEvents events;
  Board board;
  board.build(layoutOf({}), random);
  Dealer dealer(board, random, events);
  EXPECT_EQ(dealer.checkBoard(), Outcome::LevelOver);
}

// Six tiles in a row and two on their own: the free tiles are the row's
// ends and the two alone. Kinds that leave no free pair make the check
// shuffle with the overlay and deal anew, at no cost, and the board has a
// free pair after it.
TEST(Deal, AStuckBoardIsShuffledVisiblyAndDealtAgain) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    qf::SeededRandom random(seed);
    RecordingEvents events;
    Board board;
    board.build(layoutOf({{0, 4, 0}, {0, 4, 2}, {0, 4, 4}, {0, 4, 6}, {0, 4, 8}, {0, 4, 10}, {0, 10, 0}, {0, 10, 10}}),
                random);
    const int alongTheRow[] = {1, 3, 4, 1, 2, 2};
    for (int i = 0; i < 6; ++i) tileAt(board, 0, 4, 2 * i)->kind = alongTheRow[i];
    tileAt(board, 0, 10, 0)->kind = 3;
    tileAt(board, 0, 10, 10)->kind = 4;
    Dealer dealer(board, random, events);
    ASSERT_FALSE(dealer.randomFreePair());
    EXPECT_EQ(dealer.checkBoard(true), Outcome::Playable);
    EXPECT_GE(events.count("shuffling"), 1u);
    EXPECT_LE(events.count("shuffling"), std::size_t(Dealer::MAX_REDEALS + 1)) << "a bounded chain";
    EXPECT_TRUE(dealer.randomFreePair()) << seed;
  }
}

} // namespace
} // namespace mahjong
