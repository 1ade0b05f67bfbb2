// The run of a level: the clock, its ends (level cleared, no move left,
// time up), the panels and what they let through, pause and resume, the
// buttons, and the end of the game.
#include "game_fixture.hpp"

namespace tripeaks::testing {
namespace {

using RunTest = GameFixture;

// Clears the board but one open front card that fits, with an empty pool:
// playing it ends the level.
Card* lastCardOfTheLevel(GameFixture& f) {
  // With rows left in the pool, emptying the front row would bring an advance instead of the
  // level's end.
  f.board.arrCont.clear();
  for (int s = 1; s < Board::SLOTS; ++s) f.takeAway(0, s);
  for (int r = 1; r < Board::ROWS; ++r)
    for (int s = 0; s < Board::SLOTS; ++s) f.takeAway(r, s);
  // Must come last: the scan's first card is then the one left at (0, 0), and its rank is set to
  // fit the waste as it stands.
  return f.fittingOpenCard();
}

// The bonus is the remaining ticks divided by 10 in whole numbers, so 280 gives 28 and 9 gives 0.
// A full clock of 9000 ticks gives 900. The played card adds 200 in each case, because every start
// begins a new streak at multiplier 1.
TEST_F(RunTest, ClearingBoardAndPoolEndsTheLevelWithATenthOfTheClockAsBonus) {
  struct Case {
    std::int32_t ticksLeft, bonus;
  } cases[] = {{3600, 360}, {280, 28}, {9000, 900}, {9, 0}};
  for (const Case& c : cases) {
    startAt(3, 1000);
    // Drops the "playing" report made by the start, so the comparison below sees the level's end
    // alone.
    out.states.clear();
    game.setTime(c.ticksLeft);
    std::int32_t before = game.score();
    Card* last = lastCardOfTheLevel(*this);
    press(last);
    EXPECT_TRUE(game.levelEndShows());
    EXPECT_EQ(game.levelBonus(), c.bonus);
    EXPECT_EQ(game.score(), before + 200 + c.bonus) << c.ticksLeft;
    EXPECT_EQ(out.states, std::vector<std::string>{"level_end"});
    EXPECT_FALSE(game.undoArmed()) << "the level's end closes the undo";
    for (int i = 0; i < 40; ++i) game.onFrame();
    EXPECT_EQ(game.time(), c.ticksLeft) << "the clock stands under the level panel";
  }
}

// The stored score already holds the bonus, and the stored level is the one about to be played, so
// a continued game starts where this press leads. The new deal has 22 stock cards, one fewer than
// level 3 and three fewer than level 1.
TEST_F(RunTest, NextLevelDealsStoresTheProgressAndReportsIt) {
  startAt(3, 1000);
  press(lastCardOfTheLevel(*this));
  std::int32_t withBonus = game.score();
  out.states.clear();
  game.pressButton("d_Play");
  EXPECT_EQ(game.level(), 4);
  EXPECT_FALSE(game.levelEndShows());
  EXPECT_EQ(game.clockText(), "05:00");
  EXPECT_EQ(out.stored, (std::vector<std::pair<std::int32_t, std::int32_t>>{{4, withBonus}}));
  EXPECT_EQ(out.states, std::vector<std::string>{"level_select"});
  EXPECT_EQ(board.stock().size(), 22u);
}

// The clock counts ticks, 30 to a displayed second, rounded down. From 300 the first tick gives
// 299, shown as 00:09. The display stays there down to 270 and turns to 00:08 at 269. The sound
// plays at each such turn, at 299, 269 and so on to 29, which makes ten.
TEST_F(RunTest, TheClockTicksDownAndTimeUpEndsTheGame) {
  startAt(1, 700);
  game.setTime(300);
  game.onFrame();
  EXPECT_EQ(game.clockText(), "00:09");
  EXPECT_EQ(out.count("Time_Tick"), 1) << "as the display turns to 00:09";
  for (int i = 0; i < 29; ++i) game.onFrame();
  EXPECT_EQ(out.count("Time_Tick"), 1);
  game.onFrame();
  EXPECT_EQ(game.clockText(), "00:08");
  EXPECT_EQ(out.count("Time_Tick"), 2);
  for (int i = 0; i < 269; ++i) game.onFrame();
  EXPECT_EQ(game.time(), 0);
  EXPECT_EQ(game.clockText(), "00:00");
  EXPECT_EQ(out.count("Time_Tick"), 10) << "one for each of the last ten seconds";
  EXPECT_FALSE(game.timeUp().shows());
  game.onFrame();
  EXPECT_TRUE(game.timeUp().shows()) << "one tick after the clock reached 0";
  // The animation stands on frame 1 when it appears and moves one frame a tick. The 22 ticks of
  // this loop bring it to frame 23, and the one after reaches frame 24 and ends the game.
  for (int f = 2; f < TIME_UP_FRAMES; ++f) game.onFrame();
  EXPECT_TRUE(out.overs.empty());
  game.onFrame();
  EXPECT_EQ(out.overs, std::vector<std::int32_t>{700});
  EXPECT_EQ(game.phase(), PeaksGame::Phase::Over);
}

TEST_F(RunTest, NoMoveLeftPlaysTheAnimationThenEndsTheGame) {
  startAt(1);
  onlyTheBoard();
  Card* card = fittingOpenCard();
  // The card to be played is at (0, 0), and (1, 0) behind it stays covered by (0, 1). Its removal
  // therefore opens no new card, and it is enough to set the ranks of the cards open now, six
  // steps from its own.
  for (Card* c : board.getCanClick())
    if (c != card) c->setId((card->id + 5) % 13 + 1);
  press(card);
  ASSERT_TRUE(game.noClear().shows());
  for (int f = 2; f < NO_CLEAR_FRAMES; ++f) game.onFrame();
  EXPECT_TRUE(out.overs.empty());
  game.onFrame();
  EXPECT_EQ(out.overs.size(), 1u);
  // While a game runs, a pause notice and a resume notice each stop the sounds once. A count of 0
  // shows that both were turned away here.
  game.onGamePausing();
  game.onGameResumed();
  EXPECT_EQ(out.stops, 0) << "a game that is over hears no notice";
}

// Every panel and end animation keeps cards and the undo from the player.
TEST_F(RunTest, PanelsTakeNoCardOrUndoPresses) {
  struct Case {
    const char* name;
    void (*show)(GameFixture&);
  } cases[] = {
      {"pause", [](GameFixture& f) { f.game.onGamePausing(); }},
      {"pause button", [](GameFixture& f) { f.game.pressButton("bt_pause"); }},
      {"time up",
       [](GameFixture& f) {
         // The end animation starts on the tick after the clock reads 0, so setting the clock
         // alone would not show it.
         f.game.setTime(0);
         f.game.onFrame();
       }},
  };
  for (const Case& c : cases) {
    startAt(1, 5000);
    Card* played = fittingOpenCard();
    // Arms the undo, so that the undo press further down is refused because of the panel and not
    // for lack of a move.
    press(played);
    ASSERT_TRUE(game.undoArmed());
    c.show(*this);
    ASSERT_FALSE(game.playOpen()) << c.name;
    // A card that would fit, so nothing but the panel can keep it from being played.
    Card* next = fittingOpenCard();
    std::int32_t score = game.score();
    press(next);
    game.hover(next, true);
    game.pressButton("bt_undo");
    EXPECT_EQ(game.score(), score) << c.name;
    EXPECT_EQ(board.wasteTop(), played) << c.name;
    EXPECT_FALSE(next->highlighted) << c.name;
  }
}

// The first half presses a stock card, which needs no fit and would be accepted during play. The
// second half ends in a loss, then gives an open card a fitting rank so that the running animation
// is all that stands in its way.
TEST_F(RunTest, TheLevelPanelAndTheLossAnimationTakeNoCardPresses) {
  startAt(3);
  press(lastCardOfTheLevel(*this));
  ASSERT_TRUE(game.levelEndShows());
  Card* stock = board.stock().back();
  press(stock);
  EXPECT_EQ(board.stock().back(), stock);

  startAt(1);
  onlyTheBoard();
  Card* card = fittingOpenCard();
  for (Card* c : board.getCanClick())
    if (c != card) c->setId((card->id + 5) % 13 + 1);
  press(card);
  ASSERT_TRUE(game.noClear().shows());
  std::int32_t score = game.score();
  Card* other = board.getCanClick().front();
  other->setId(wasteRank() % 13 + 1); // would fit now
  press(other);
  EXPECT_EQ(game.score(), score);
  game.pressButton("bt_undo");
  // Unlike the panels, which leave an armed undo waiting, the loss itself disarms it.
  EXPECT_EQ(board.wasteTop(), card) << "the loss closed the undo";
}

// The start is not settled, so the dealt cards are still in flight when the pause comes. Position
// and time must both hold still, or the flight would go on behind the panel.
TEST_F(RunTest, APauseDuringTheDealHoldsTheFlightsAndOnlyTheHostResumes) {
  game.start(1, 0);
  game.onFrame();
  game.onGamePausing();
  EXPECT_TRUE(game.pauseShows());
  EXPECT_EQ(out.stops, 1);
  Card* flying = board.flyArr.front();
  double x = flying->x;
  std::int32_t time = flying->time;
  for (int i = 0; i < 10; ++i) game.onFrame();
  EXPECT_EQ(flying->x, x);
  EXPECT_EQ(flying->time, time);
  game.pressButton("bt_continue");
  EXPECT_TRUE(game.pauseShows()) << "the panel's button waits for the gate";
  // The host's notice does not wait for the gate, unlike the panel's own button. It stops the
  // sounds a second time before the music restarts, hence 2 stops after one pause. The flights can
  // then run on to their end.
  game.onGameResumed();
  EXPECT_FALSE(game.pauseShows());
  EXPECT_EQ(out.stops, 2);
  EXPECT_EQ(out.musicRestarts, 1);
  settle();
}

// Each button acts only in its own situation: the menu button needs the pause panel, the quit
// button needs it gone, and the play button does nothing here because no level panel shows. The
// presses run in this order so that each refusal is followed by the state in which the button, or
// its neighbour, works.
TEST_F(RunTest, TheButtonsPauseResumeLeaveAndQuit) {
  startAt(1);
  game.pressButton("bt_menu");
  EXPECT_EQ(out.menus, 0) << "the menu button lies on the pause panel";
  game.pressButton("bt_pause");
  EXPECT_TRUE(game.pauseShows());
  game.pressButton("d_Quit");
  EXPECT_EQ(out.quits, 0) << "the pause panel covers the quit button";
  game.pressButton("d_Play");
  EXPECT_EQ(game.level(), 1);
  game.pressButton("bt_continue");
  EXPECT_FALSE(game.pauseShows());
  EXPECT_EQ(out.musicRestarts, 1);
  game.pressButton("d_Quit");
  EXPECT_EQ(out.quits, 1);
  game.pressButton("bt_pause");
  game.pressButton("bt_menu");
  EXPECT_EQ(out.menus, 1);
  EXPECT_EQ(game.phase(), PeaksGame::Phase::Left);
  EXPECT_TRUE(out.stored.empty()) << "leaving keeps the save as it was";
}

// The notice comes without a pause before it. The music restarts all the same, while the level
// panel stays and still waits for its own button.
TEST_F(RunTest, TheResumeNoticeRestartsMusicWhateverPanelShows) {
  startAt(3);
  press(lastCardOfTheLevel(*this));
  game.onGameResumed();
  EXPECT_EQ(out.musicRestarts, 1);
  EXPECT_TRUE(game.levelEndShows());
}

// The pause panel holds the clock and the flights but not an end animation. Once the time-up
// animation has begun, the game ends with its score even if the host pauses in between.
TEST_F(RunTest, AnEndAnimationEndsTheGameUnderThePausePanel) {
  startAt(1, 10);
  game.setTime(0);
  game.onFrame();
  game.onGamePausing();
  ASSERT_EQ(game.floatingTexts().size(), 0u);
  for (int f = 0; f < TIME_UP_FRAMES; ++f) game.onFrame();
  EXPECT_EQ(out.overs, std::vector<std::int32_t>{10});
}

// Texts are moved by the frame whether or not play is held, so a text shown just before a pause
// disappears after its usual eleven ticks.
TEST_F(RunTest, FloatingTextsMoveUnderThePausePanel) {
  startAt(1);
  press(fittingOpenCard());
  game.onGamePausing();
  for (int i = 0; i < 11; ++i) game.onFrame();
  EXPECT_TRUE(game.floatingTexts().empty());
}

// No settle here: score, level and the report must be in place as soon as start returns, while the
// deal is still flying.
TEST_F(RunTest, TheStartSetsTheScoreAndReportsPlaying) {
  game.start(5, 4321);
  EXPECT_EQ(game.score(), 4321);
  EXPECT_EQ(game.level(), 5);
  EXPECT_EQ(out.states, std::vector<std::string>{"playing"});
}

} // namespace
} // namespace tripeaks::testing
