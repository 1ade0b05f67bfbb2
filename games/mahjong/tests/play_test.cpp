// Play on the board: presses on free tiles with the selection, matches and
// their sounds, the hint (the deal's first pair, then random pairs, and a
// pair the deal has broken up), and the paid shuffle.
#include "play.hpp"
#include "fixed_boards.hpp"

#include <gtest/gtest.h>

namespace mahjong {
namespace {

using testing::RecordingEvents;
using testing::tileAt;

class PlayTest : public ::testing::Test {
protected:
  // Two free tiles of one kind, and a free tile of another.
  std::array<Tile*, 3> freePairAndOther() {
    board().evaluateAll();
    for (Tile* a : board().placed())
      for (Tile* b : board().placed())
        for (Tile* c : board().placed())
          if (a != b && a->kind == b->kind && c->kind != a->kind && a->marker == Marker::Free &&
              b->marker == Marker::Free && c->marker == Marker::Free)
            return {a, b, c};
    ADD_FAILURE() << "no free pair and other free tile";
    return {};
  }
  Board& board() { return play.board(); }

  qf::SeededRandom random{11};
  RecordingEvents events;
  Play play{random, events};
};

TEST_F(PlayTest, ALevelStartsWithTheOverlayAndAFreePair) {
  for (int level = 1; level <= LEVELS; ++level) {
    events.log.clear();
    EXPECT_EQ(play.start(level), Outcome::Playable);
    EXPECT_GE(events.count("shuffling"), 1u) << level;
    EXPECT_EQ(events.log.front(), "shuffling");
    EXPECT_TRUE(play.dealer().randomFreePair()) << level;
    EXPECT_TRUE(play.selection().empty() && play.hinted().empty());
  }
}

TEST_F(PlayTest, PressesSelectDeselectMoveAndMatch) {
  play.start(1);
  auto [a, b, c] = freePairAndOther();
  events.log.clear();
  EXPECT_EQ(play.press(*a), Press::Selected);
  EXPECT_TRUE(a->highlighted);
  EXPECT_EQ(play.press(*a), Press::Deselected);
  EXPECT_FALSE(a->highlighted);
  EXPECT_EQ(events.log, std::vector<std::string>{"sound SClick"}) << "deselecting is silent";

  play.press(*c);
  EXPECT_EQ(play.press(*a), Press::Selected) << "another kind moves the selection";
  EXPECT_FALSE(c->highlighted);
  EXPECT_EQ(play.selection(), std::vector<Tile*>{a});
  EXPECT_EQ(events.count("sound SClick"), 3u);

  std::size_t before = board().placed().size();
  events.log.clear();
  EXPECT_EQ(play.press(*b), Press::Matched);
  EXPECT_EQ(board().placed().size(), before - 2);
  EXPECT_FALSE(board().onBoard(*a) || board().onBoard(*b));
  EXPECT_TRUE(play.selection().empty());
  ASSERT_GE(events.log.size(), 3u);
  EXPECT_EQ(events.log[0], "removed " + std::to_string(b->pos)) << "the pressed tile first";
  EXPECT_EQ(events.log[1], "removed " + std::to_string(a->pos));
  EXPECT_TRUE(play.dealer().record().empty()) << "a match empties the deal's record";
}

// A match plays the freed-tile sound once for each tile it frees, and the
// clearing sound only when it frees none.
TEST_F(PlayTest, AMatchSoundsForEveryTileItFrees) {
  struct Case {
    std::vector<testing::Anchor> anchors;
    testing::Anchor first, second;
    std::size_t freed;
  } cases[] = {
      // Two tiles each on a tile: removing them frees both below.
      {{{0, 4, 4}, {1, 4, 4}, {0, 10, 4}, {1, 10, 4}, {0, 16, 4}, {0, 16, 20}}, {1, 4, 4}, {1, 10, 4}, 2},
      // Two tiles on their own: nothing is freed.
      {{{0, 4, 4}, {0, 4, 20}, {0, 10, 4}, {0, 10, 20}}, {0, 4, 4}, {0, 4, 20}, 0},
  };
  for (const Case& c : cases) {
    board().build(testing::layoutOf(c.anchors), random);
    board().evaluateAll();
    Tile* first = tileAt(board(), c.first.layer, c.first.row, c.first.column);
    Tile* second = tileAt(board(), c.second.layer, c.second.row, c.second.column);
    for (Tile* t : board().placed()) t->kind = 9;
    first->kind = second->kind = 5;
    events.log.clear();
    play.press(*first);
    EXPECT_EQ(play.press(*second), Press::Matched);
    EXPECT_EQ(events.count("sound GlassBreakSound2"), c.freed);
    EXPECT_EQ(events.count("sound SClear"), c.freed ? 0u : 1u);
  }
}

TEST_F(PlayTest, TheFirstHintShowsTheDealsFirstPairThenRandomFreePairs) {
  play.start(4);
  Pair first = play.dealer().record().front();
  play.showHint();
  EXPECT_EQ(play.hinted(), (std::vector<Tile*>{first[0], first[1]}));
  EXPECT_TRUE(first[0]->highlighted && first[1]->highlighted);
  EXPECT_TRUE(play.dealer().record().empty());
  for (int i = 0; i < 20; ++i) {
    play.showHint();
    ASSERT_EQ(play.hinted().size(), 2u);
    Tile* a = play.hinted()[0];
    Tile* b = play.hinted()[1];
    EXPECT_EQ(a->kind, b->kind);
    EXPECT_TRUE(board().isFree(*a) && board().isFree(*b));
    int highlighted = 0;
    for (const Tile* t : board().placed()) highlighted += t->highlighted;
    EXPECT_EQ(highlighted, 2) << "the last hint's highlight is gone";
  }
  // A press on a free tile takes the hint away.
  Tile* a = play.hinted()[0];
  play.press(*a);
  EXPECT_TRUE(play.hinted().empty());
  for (const Tile* t : board().placed()) EXPECT_EQ(t->highlighted, t == a);
}

// The record's first pair no longer a pair (one of its tiles dealt another
// kind, or off the board): the hint shows another free pair instead.
TEST_F(PlayTest, AHintChecksTheDealsPairIsStillAFreePairOfOneKind) {
  enum Break { Kind, Taken };
  for (Break broken : {Kind, Taken}) {
    play.start(1);
    Pair first = play.dealer().record().front();
    if (broken == Kind) {
      for (Tile* t : board().placed())
        if (t->kind != first[0]->kind && board().isFree(*t) && t != first[1]) {
          std::swap(t->kind, first[1]->kind);
          break;
        }
    } else {
      board().take(*first[1]);
    }
    ASSERT_TRUE(play.dealer().randomFreePair());
    play.showHint();
    ASSERT_EQ(play.hinted().size(), 2u) << broken;
    Tile* a = play.hinted()[0];
    Tile* b = play.hinted()[1];
    EXPECT_EQ(a->kind, b->kind) << broken;
    EXPECT_TRUE(board().onBoard(*a) && board().onBoard(*b)) << broken;
    EXPECT_TRUE(board().isFree(*a) && board().isFree(*b)) << broken;
  }
}

TEST_F(PlayTest, APaidShuffleDropsTheSelectionButKeepsTheHint) {
  play.start(2);
  auto [selected, partner, other] = freePairAndOther();
  play.press(*other);
  play.showHint();
  std::vector<Tile*> hint = play.hinted();
  ASSERT_EQ(hint.size(), 2u);
  ASSERT_EQ(std::find(hint.begin(), hint.end(), other), hint.end());
  selected = other;
  events.log.clear();
  EXPECT_EQ(play.paidShuffle(), Outcome::Playable);
  EXPECT_TRUE(play.selection().empty());
  EXPECT_FALSE(selected->highlighted);
  for (Tile* t : hint) EXPECT_TRUE(t->highlighted);
  EXPECT_EQ(events.log.front(), "shuffling");
  EXPECT_FALSE(play.dealer().record().empty()) << "a new deal, a new record";
}

} // namespace
} // namespace mahjong
