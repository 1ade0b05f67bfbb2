// The rules of the piece puzzle: deals, placement, scores, board bonuses
// and their clearing, the bar, the speed levels, the lives and the pause.
#include "game_fixture.hpp"
#include "speed_levels.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace piecepuzzle;
using piecepuzzle::test::GameTest;
using piecepuzzle::test::Piece;
using Lines = std::vector<std::string>;

// Draws 8, 9 and 10 fold onto types 5, 6 and 7, so those three have two draws in ten and types 1
// to 4 one each.
TEST(PiecesTest, DrawsOfEightToTenAreTheSmallPieces) {
  const int types[] = {1, 2, 3, 4, 5, 6, 7, 5, 6, 7};
  for (int draw = 1; draw <= 10; ++draw) EXPECT_EQ(typeOfDraw(draw), types[draw - 1]) << draw;
}

TEST(PiecesTest, TheFirstDealDrawsFourTimesEveryLaterOneTwice) {
  // The script becomes 1, 9, 3, 4, 10, 5: both types, both colours, then one pair. Draw 9 is type
  // 6, which waits as the next piece and moves up on the second deal, when draw 10 fills the place
  // behind it as type 7.
  test::ScriptedRand gen(test::drawsFor({{1, 3}, {9, 4}, {10, 5}}));
  Dealer dealer;
  dealer.deal(gen);
  EXPECT_EQ(gen.ranges, (Lines{"1..10", "1..10", "2..5", "2..5"}));
  EXPECT_EQ(dealer.type, 1);
  EXPECT_EQ(dealer.color, 3);
  EXPECT_EQ(dealer.nextType, 6);
  dealer.deal(gen);
  EXPECT_EQ(gen.ranges.size(), 6u);
  EXPECT_EQ(dealer.type, 6);
  EXPECT_EQ(dealer.color, 4);
  EXPECT_EQ(dealer.nextType, 7);
  EXPECT_EQ(dealer.nextColor, 5);
}

TEST(SpeedLevelsTest, ThresholdsAndTicksToAnEmptyBar) {
  struct Case {
    long long score;
    int level;
    int ticks; // from a full bar until it runs out
  };
  const Case cases[] = {{0, 1, 500},        {9999, 1, 500},       {10000, 2, 334},     {20000, 3, 286},
                        {30000, 4, 223},    {40000, 5, 200},      {50000, 6, 182},     {69999, 6, 182},
                        {70000, 7, 167},    {90000, 8, 154},      {110000, 9, 143},    {130000, 10, 134},
                        {150000, 11, 125},  {170000, 12, 118},    {190000, 13, 112},   {210000, 14, 106},
                        {220000, 15, 100},  {230000, 16, 67},     {240000, 17, 50},    {9999999, 17, 50}};
  for (const Case& c : cases) {
    const SpeedLevel& l = levelFor(c.score);
    EXPECT_EQ(l.level, c.level) << c.score;
    double fill = 1;
    int ticks = 0;
    while (fill > 0) {
      fill -= l.speed;
      ++ticks;
    }
    EXPECT_EQ(ticks, c.ticks) << "level " << l.level;
  }
}

// The result stays within 0 to 200: a fill of 1.5 earns 200 and -0.2 earns 0. Below one
// two-hundredth nothing is paid: 0.0049 × 200 is 0.98, which becomes 0.
TEST(SpeedLevelsTest, BarBonusIsTheFillTimes200RoundedDown) {
  const std::pair<double, int> cases[] = {{1.0, 200}, {1.5, 200}, {0.999, 199}, {0.5, 100},
                                          {0.0049, 0}, {0.005, 1},  {-0.2, 0}};
  for (auto [fill, bonus] : cases) EXPECT_EQ(barBonus(fill), bonus) << fill;
}

TEST_F(GameTest, EachShapeFitsWhereAllItsCellsLieOnItsBoard) {
  struct Case {
    int type, row, column;
    bool fits;
  };
  // Read from the anchor, type 1 reaches right and down, 2 left and down, 3 left and up, 4 right
  // and up, 6 right, 7 down, and 5 is the anchor alone. The false rows push each of those arms
  // over an edge.
  const Case cases[] = {
      {1, 1, 1, true},  {1, 3, 3, true},  {1, 4, 1, false}, {1, 1, 4, false},
      {2, 1, 2, true},  {2, 1, 1, false}, {2, 4, 2, false},
      {3, 2, 2, true},  {3, 1, 2, false}, {3, 2, 1, false},
      {4, 2, 3, true},  {4, 1, 1, false}, {4, 2, 4, false},
      {5, 1, 1, true},  {5, 4, 4, true},
      {6, 4, 3, true},  {6, 4, 4, false},
      {7, 3, 4, true},  {7, 4, 4, false},
  };
  for (const Case& c : cases) {
    startWith({{c.type, 2}, {5, 2}});
    for (int board = 1; board <= BOARDS; ++board)
      EXPECT_EQ(game.fits({board, c.row, c.column}), c.fits)
          << "type " << c.type << " at " << c.row << "," << c.column << " on board " << board;
  }
}

TEST_F(GameTest, APlacementColoursScoresAndDisablesItsCellsThenDeals) {
  // Three cells at 100 and a full bar's 200 make the 500; totalBonuses counts the 200 apart, while
  // totalScore includes it.
  startWith({{1, 4}, {7, 3}});
  events.log.clear();
  game.attempt({2, 2, 3});
  EXPECT_EQ(events.log, (Lines{"scored gr2_btn_2_3 500", "level 1", "placed gr2_btn_2_3 gr2_btn_2_4 gr2_btn_3_3",
                               "dealt 7/3"}));
  for (CellRef c : {CellRef{2, 2, 3}, CellRef{2, 2, 4}, CellRef{2, 3, 3}}) {
    EXPECT_EQ(game.cell(c).frame, 4);
    EXPECT_FALSE(game.cell(c).enabled);
  }
  EXPECT_EQ(game.totalScore(), 500);
  EXPECT_EQ(game.totalBonuses(), 200);
  // The second attempt of the same press, on the now disabled anchor, does nothing.
  game.attempt({2, 2, 3});
  EXPECT_EQ(events.log.size(), 4u);
  // A piece that meets a filled cell is refused, each attempt once.
  game.attempt({2, 1, 3});
  EXPECT_EQ(events.since(4), (Lines{"refused"}));
  game.attempt({2, 1, 4});
  game.attempt({2, 1, 4});
  EXPECT_EQ(events.since(4), (Lines{"refused", "refused", "refused"}));
}

TEST_F(GameTest, TheBarBonusFollowsTheFillAndTheBarRunsOutOnTick500) {
  // Two placements leave 7/4 in hand with 6/4 next, so the timeout brings 6/4 and then the first
  // piece past the script, a single of colour 2.
  startWith({{5, 2}, {6, 3}, {7, 4}, {6, 4}});
  for (int i = 0; i < 249; ++i) game.tick(); // 0.502 left
  game.attempt({1, 1, 1});
  EXPECT_EQ(game.totalScore(), 100 + 100); // half a bar: 100 of the 200
  EXPECT_DOUBLE_EQ(game.fill(), 1);
  for (int i = 0; i < 498; ++i) game.tick(); // 0.004 left: less than a two-hundredth
  game.attempt({1, 2, 1});
  EXPECT_EQ(game.totalScore(), 200 + 200);
  EXPECT_EQ(game.totalBonuses(), 100);

  events.log.clear();
  for (int i = 0; i < 499; ++i) game.tick();
  EXPECT_TRUE(events.log.empty());
  game.tick();
  // A timeout deals twice: once for the bar, once for the life; the second piece stays.
  EXPECT_EQ(events.log, (Lines{"bar out", "dealt 6/4", "life lost 10", "dealt 5/2"}));
  EXPECT_EQ(game.lives(), 9);
}

TEST_F(GameTest, AMixedFullBoardScores2000AndClearsAfterItsWindow) {
  startWith({{5, 2}, {5, 3}});
  // Past the script colours 2 and 3 go on alternating, so sixteen singles make a mixed board. No
  // tick runs, so each earns 100 plus the full bar's 200, and the clearing window stays open until
  // the test calls finishClearing.
  placeAll(1);
  EXPECT_EQ(events.since(events.log.size() - 8),
            (Lines{"scored gr1_btn_4_4 300", "level 1", "placed gr1_btn_4_4", "clearing 1", "bonus 2000", "level 1",
                   "completed", "dealt 5/2"}));
  EXPECT_EQ(game.totalScore(), 16 * 300 + 2000);
  // Cleared cells keep their colours and take no piece until the window ends...
  EXPECT_TRUE(game.cell({1, 1, 1}).enabled);
  EXPECT_EQ(frame(1, 1, 1), 2);
  std::size_t before = events.log.size();
  game.attempt({1, 1, 1});
  EXPECT_EQ(events.since(before), (Lines{"refused"}));
  // ...and are empty and usable after it.
  game.finishClearing(1);
  EXPECT_FALSE(game.boardClearing(1));
  for (int r = 1; r <= SIDE; ++r)
    for (int c = 1; c <= SIDE; ++c) EXPECT_EQ(frame(1, r, c), EMPTY);
  game.attempt({1, 1, 1});
  EXPECT_EQ(frame(1, 1, 1), 2);
}

TEST_F(GameTest, ABoardBeingClearedIsNotCountedAgain) {
  startWith({{5, 2}, {5, 3}});
  placeAll(1);
  ASSERT_EQ(events.count("bonus 2000"), 1u);
  long long score = game.totalScore();
  game.attempt({2, 1, 1}); // a placement elsewhere inside board 1's window
  EXPECT_EQ(events.count("bonus 2000"), 1u);
  EXPECT_EQ(events.count("clearing 1"), 1u);
  EXPECT_EQ(game.totalScore(), score + 300);
}

TEST_F(GameTest, AOneColourBoardScores5000ClearsAllFourAndGivesALifeBack) {
  // Two pieces to discard, one of colour 3 for board 2, then sixteen of colour 4 to fill board 1.
  // The discards bring the lives to 8, so the refund has room to show as 9.
  std::vector<Piece> pieces = {{5, 2}, {5, 2}, {5, 3}};
  for (Piece p : singles(16, 4)) pieces.push_back(p);
  startWith(pieces);
  game.discard();
  game.discard();
  ASSERT_EQ(game.lives(), 8);
  game.attempt({2, 3, 3});
  ASSERT_EQ(frame(2, 3, 3), 3);
  placeAll(1);
  // Unlike on a mixed board, the bonus and its level check come before the clearings, and all four
  // boards are announced, not just the full one.
  EXPECT_EQ(events.since(events.log.size() - 12),
            (Lines{"scored gr1_btn_4_4 300", "level 1", "placed gr1_btn_4_4", "bonus 5000", "level 1", "clearing 1",
                   "clearing 2", "clearing 3", "clearing 4", "life back 9", "completed", "dealt 5/2"}));
  EXPECT_EQ(game.lives(), 9);
  for (int board = 1; board <= BOARDS; ++board) game.finishClearing(board);
  EXPECT_EQ(frame(1, 2, 2), EMPTY);
  EXPECT_EQ(frame(2, 3, 3), EMPTY); // the piece on another board went too
}

TEST_F(GameTest, AOneColourBoardRefundsOnlyBelowTenLives) {
  struct Case {
    int discards, livesAfter;
    const char* refund;
  };
  // The refund is capped at ten: full lives earn no event, nine go back to 10, and none left goes
  // to 1, as a game at 0 lives still runs.
  const Case cases[] = {{0, 10, nullptr}, {1, 10, "life back 10"}, {10, 1, "life back 1"}};
  for (const Case& c : cases) {
    // The recorder outlives each restart, so without this the refunds of earlier cases would be
    // counted again.
    events.log.clear();
    std::vector<Piece> pieces(std::size_t(c.discards), {5, 2}); // thrown away
    for (Piece p : singles(16, 5)) pieces.push_back(p);
    startWith(pieces);
    for (int i = 0; i < c.discards; ++i) game.discard();
    placeAll(3);
    EXPECT_EQ(game.lives(), c.livesAfter) << c.discards;
    EXPECT_EQ(events.count("life back 10") + events.count("life back 1"), c.refund ? 1u : 0u) << c.discards;
    if (c.refund) {
      EXPECT_EQ(events.count(c.refund), 1u);
    }
  }
}

TEST_F(GameTest, CellsBeingClearedTakeNoPieceSoNothingIsCountedTwice) {
  // Board 2 waits one cell short of a single colour while board 1 fills with two.
  std::vector<Piece> pieces = singles(15, 4);
  for (int i = 0; i < 17; ++i) pieces.push_back({5, 2 + i % 2}); // one to throw away
  pieces.push_back({5, 4});
  pieces.push_back({5, 3});
  startWith(pieces);
  for (int r = 1; r <= SIDE; ++r)
    for (int c = 1; c <= SIDE; ++c)
      if (r != 4 || c != 4) game.attempt({2, r, c});
  game.discard();
  placeAll(1);
  ASSERT_TRUE(game.boardClearing(1));
  ASSERT_EQ(events.count("bonus 2000"), 1u);
  // Inside board 1's window board 2 completes in one colour: its 5000 and
  // refund come once, and board 1, still showing its colours, earns nothing more.
  game.attempt({2, 4, 4});
  EXPECT_EQ(events.count("bonus 5000"), 1u);
  EXPECT_EQ(events.count("bonus 2000"), 1u);
  EXPECT_EQ(events.count("life back 10"), 1u);
  EXPECT_EQ(events.count("clearing 1"), 1u);
  EXPECT_EQ(game.lives(), 10);
  // Every board is clearing now: no cell takes a piece, none scores again.
  std::size_t before = events.log.size();
  game.attempt({3, 1, 1});
  game.attempt({1, 1, 1});
  EXPECT_EQ(events.since(before), (Lines{"refused", "refused"}));
}

TEST_F(GameTest, BoardBonusesRaiseTheLevelBarBonusesNever) {
  startWith({{5, 2}, {5, 3}});
  placeAll(1);
  game.finishClearing(1);
  placeAll(2);
  // With bar bonuses the score is 7200 + 32 × 200 = 13600, already past the 10000 of level 2, so
  // staying at 1 shows they are left out.
  EXPECT_EQ(game.level(), 1); // 2 × (16 × 100 + 2000) = 7200 without bar bonuses
  std::size_t before = events.log.size();
  placeAll(3); // 8800 from the pieces, then 10800 with the bonus
  auto third = events.since(before);
  auto bonus = std::find(third.begin(), third.end(), "bonus 2000");
  ASSERT_NE(bonus, third.end());
  EXPECT_EQ(std::count(third.begin(), bonus, "level 2"), 0);
  EXPECT_EQ(*(bonus + 1), "level 2");
  EXPECT_EQ(game.level(), 2);
  EXPECT_DOUBLE_EQ(game.speed(), 0.003);
  EXPECT_EQ(game.totalScore() - game.totalBonuses(), 10800);
  EXPECT_EQ(game.totalBonuses(), 48 * 200);
}

TEST_F(GameTest, TenLossesCoverTheLivesTheEleventhEndsTheGame) {
  startWith({{5, 2}, {5, 3}});
  // Each loss reports the lives held before it: the first reports 10 and leaves 9, the tenth
  // reports 1 and leaves 0. The game ends at a loss met with 0 left, which takes the count to -1.
  for (int i = 0; i < 10; ++i) game.discard();
  EXPECT_EQ(game.lives(), 0);
  EXPECT_FALSE(game.over());
  for (int cover = 10; cover >= 1; --cover) EXPECT_EQ(events.count("life lost " + std::to_string(cover)), 1u);
  std::size_t before = events.log.size();
  game.discard();
  // The last discard deals nothing.
  EXPECT_EQ(events.since(before), (Lines{"life lost 0", "game over"}));
  EXPECT_TRUE(game.over());
  EXPECT_FALSE(game.cell({1, 1, 1}).enabled);
  before = events.log.size();
  game.discard();
  for (int i = 0; i < 1000; ++i) game.tick();
  game.attempt({1, 1, 1});
  EXPECT_TRUE(events.since(before).empty());
  EXPECT_EQ(game.lives(), -1);
}

TEST_F(GameTest, ATimeoutOnTheLastLifeDealsOnceAndEndsWithTheBarFull) {
  startWith({{5, 2}, {5, 3}});
  for (int i = 0; i < 10; ++i) game.discard();
  std::size_t before = events.log.size();
  // Running out refills the bar and deals before the life is taken. That loss then finds no life
  // left, so the second deal of an ordinary timeout does not come.
  for (int i = 0; i < 500; ++i) game.tick();
  EXPECT_EQ(events.since(before), (Lines{"bar out", "dealt 5/3", "life lost 0", "game over"}));
  EXPECT_DOUBLE_EQ(game.fill(), 1);
}

TEST_F(GameTest, HoldingStopsTheBarAndReleasingEnablesFilledCellsToo) {
  startWith({{5, 2}, {5, 3}});
  game.attempt({1, 1, 1});
  std::size_t before = events.log.size();
  game.attempt({1, 1, 1}); // filled and disabled: no handler, nothing
  EXPECT_TRUE(events.since(before).empty());
  game.hold(true);
  for (int i = 0; i < 600; ++i) game.tick();
  EXPECT_DOUBLE_EQ(game.fill(), 1);
  EXPECT_FALSE(game.cell({4, 4, 4}).enabled);
  game.attempt({2, 2, 2});
  game.discard();
  EXPECT_TRUE(events.since(before).empty());
  // The release enables filled cells as well as empty ones, so the next attempt reaches the check
  // that refuses it, where a disabled cell is ignored without an event.
  game.hold(false);
  EXPECT_TRUE(game.cell({1, 1, 1}).enabled);
  game.attempt({1, 1, 1}); // filled and enabled: refused
  EXPECT_EQ(events.since(before), (Lines{"refused"}));
  game.tick();
  EXPECT_DOUBLE_EQ(game.fill(), 1 - 0.002);
}

TEST_F(GameTest, LeavingAndGameOverAreNotUndoneByARelease) {
  startWith({{5, 2}, {5, 3}});
  game.leave();
  game.hold(true);
  game.hold(false);
  EXPECT_FALSE(game.cell({1, 1, 1}).enabled);
  EXPECT_FALSE(game.running());
  // Eleven discards would end a running game; after leave() they cost nothing, even though a hold
  // and a release came in between.
  for (int i = 0; i < 11; ++i) game.discard();
  EXPECT_EQ(game.lives(), START_LIVES);
}

TEST_F(GameTest, ANewGameStartsAfresh) {
  startWith({{5, 2}, {5, 3}});
  // Board 1 is left full with its window open and the lives run out, so start() on the same
  // PuzzleGame has the frames, the window and the over state to reset.
  placeAll(1);
  for (int i = 0; i < 11; ++i) game.discard();
  ASSERT_TRUE(game.over());
  startWith({{1, 2}, {5, 3}});
  EXPECT_FALSE(game.over());
  EXPECT_EQ(game.totalScore(), 0);
  EXPECT_EQ(game.lives(), START_LIVES);
  EXPECT_EQ(game.level(), 1);
  EXPECT_DOUBLE_EQ(game.speed(), 0.002);
  EXPECT_EQ(frame(1, 1, 1), EMPTY);
  EXPECT_TRUE(game.cell({1, 1, 1}).enabled);
  EXPECT_FALSE(game.boardClearing(1));
  EXPECT_EQ(game.piece().type, 1);
}

} // namespace
