// The colour goals and the score, and the run of a level: its start from the
// saved game, the clock, the level bonus and the end of the game.
#include "board_fixture.hpp"

namespace slidematch::test {
namespace {

// Goals are fed tiles directly here, with no board behind them, so every tile can stand at 0,0 and
// differ only in colour.
Cards tileOf(int colour) { return Cards(0, 0, colour); }

TEST(GoalsTest, TargetsGrowForThreeLevels) {
  // The target is ten tiles per level up to level 3 and stays at 30 from there on. The total is
  // that target over seven colours, as in 3 * 10 * 7 = 210.
  struct Case {
    int level, target, total;
  } cases[] = {{1, 10, 70}, {2, 20, 140}, {3, 30, 210}, {4, 30, 210}, {500000, 30, 210}};
  for (const Case& c : cases) {
    Goals goals;
    goals.setup(c.level, 1234);
    EXPECT_EQ(goals.totalTask, c.total) << c.level;
    for (int colour = 1; colour <= 7; ++colour) {
      EXPECT_EQ(goals.goalText(colour), "0/" + std::to_string(c.target)) << c.level;
      EXPECT_TRUE(goals.goalShown[std::size_t(colour - 1)]);
    }
    EXPECT_EQ(goals.progressFrame, 1);
    EXPECT_EQ(goals.shownScore, 1234);
  }
}

// The clip starts on frame 1 and moves to 2 with the first counted tile. Each later frame needs
// more than a share of the 70: 35 is exactly half and stays on 2, while 36 gives 3. The next step
// lies between 46 (65.7%) and 47 (67.1%), and frame 5 comes only with the last tile.
TEST(GoalsTest, TheProgressClipFollowsTheCountedShare) {
  Goals goals;
  goals.setup(1, 0);
  std::vector<int> frames;
  // Ten of each colour, colour by colour: 70 counted tiles.
  for (int colour = 1; colour <= 7; ++colour)
    for (int i = 0; i < 10; ++i) {
      Cards t = tileOf(colour);
      goals.addBox(t);
      frames.push_back(goals.progressFrame);
    }
  auto frameAt = [&](int counted) { return frames[std::size_t(counted - 1)]; };
  EXPECT_EQ(frameAt(1), 2);
  EXPECT_EQ(frameAt(35), 2);
  EXPECT_EQ(frameAt(36), 3);
  EXPECT_EQ(frameAt(46), 3);
  EXPECT_EQ(frameAt(47), 4);
  EXPECT_EQ(frameAt(69), 4);
  EXPECT_EQ(frameAt(70), 5);
  EXPECT_TRUE(goals.allMet());
}

TEST(GoalsTest, AMetGoalStillScoresButNoLongerCounts) {
  Goals goals;
  goals.setup(1, 0);
  for (int i = 0; i < 10; ++i) goals.addBox(tileOf(3));
  EXPECT_FALSE(goals.goalShown[2]);
  EXPECT_EQ(goals.task, 10);
  // The eleventh tile of a colour whose target is 10 adds its 50 points, giving 11 * 50 = 550, but
  // leaves the count, the task total and the hidden goal as they were.
  goals.addBox(tileOf(3));
  EXPECT_EQ(goals.score, 550);
  EXPECT_EQ(goals.shownScore, 550);
  EXPECT_EQ(goals.goalText(3), "10/10");
  EXPECT_EQ(goals.task, 10);
  EXPECT_FALSE(goals.goalShown[2]);
  goals.addBox(tileOf(EMPTY));
  EXPECT_EQ(goals.score, 550) << "an empty tile counts nothing";
}

class RunTest : public BoardTest {};

TEST_F(RunTest, TheSavedGameDecidesWhereTheRunStarts) {
  // A saved level from 2 to 500000 is taken up with its score. Outside that range, and at level 1
  // too, the run starts at level 1 with a score of 0, so the saved 900 is dropped.
  struct Case {
    std::int32_t savedLevel, savedScore, level, score;
  } cases[] = {{0, 900, 1, 0}, {1, 900, 1, 0}, {2, 900, 2, 900}, {500000, 5, 500000, 5}, {500001, 5, 1, 0}};
  for (const Case& c : cases) {
    game.start(c.savedLevel, c.savedScore);
    EXPECT_EQ(game.level, c.level) << c.savedLevel;
    EXPECT_EQ(game.goals.score, c.score) << c.savedLevel;
    EXPECT_EQ(game.goals.shownScore, c.score) << c.savedLevel;
  }
}

TEST_F(RunTest, TheClockRunsOneTickAFrame) {
  game.start(1, 0);
  EXPECT_EQ(game.time, 4500);
  EXPECT_EQ(game.clockFrame(), 100);
  game.onFrame();
  EXPECT_EQ(game.time, 4499);
  // 4499 of 4500 ticks is 99.98%, so frame 99 shows that the share is rounded down. The seconds
  // round down as well: 4499 / 30 gives 149, at 30 ticks a second.
  EXPECT_EQ(game.clockFrame(), 99);
  EXPECT_EQ(game.time / 30, 149) << "02:29";
}

TEST_F(RunTest, TheLastGoalStopsTheClockAndTheSettledBoardShowsTheBonus) {
  game.start(1, 0);
  checker();
  game.time = 900;
  // All goals met but one tile of colour 2; its group's vanish then ends.
  for (int colour = 1; colour <= 7; ++colour)
    for (int i = 0; i < (colour == 2 ? 9 : 10); ++i) game.goals.addBox(tileOf(colour));
  game.goals.shownScore = game.goals.score;
  std::int32_t before = game.goals.score;
  paint({"222"});
  game.board.downSortOut();
  EXPECT_TRUE(game.goals.allMet());
  Game::Tick tick = Game::Tick::Running;
  int ticks = 0;
  // The limit of 100 ticks keeps a board that never settles from hanging the test; the assertion
  // after the loop then fails instead.
  while (tick == Game::Tick::Running && ticks < 100) {
    tick = game.onFrame();
    ++ticks;
  }
  ASSERT_EQ(tick, Game::Tick::LevelComplete);
  EXPECT_EQ(game.time, 900) << "the clock stood still while the board settled";
  EXPECT_EQ(game.bonus, 900);
  // All three tiles of the group score, 3 * 50 = 150, although the goal lacked only one. The bonus
  // equals the 900 ticks left on the clock, so the score goes from 3450 to 4500.
  EXPECT_EQ(game.goals.score, before + 150 + 900);
  EXPECT_EQ(game.goals.shownScore, before + 150) << "the score text keeps its value until the next level";
  EXPECT_TRUE(game.levelPanel);
  EXPECT_TRUE(game.board.arrDown.empty() && game.board.arrXiaoShi.empty());
  // While the level panel is open a tick does nothing but report Halted; nextLevel() closes the
  // panel and refills the clock.
  EXPECT_EQ(game.onFrame(), Game::Tick::Halted);
  game.nextLevel();
  EXPECT_EQ(game.level, 2);
  EXPECT_FALSE(game.levelPanel);
  EXPECT_EQ(game.goals.shownScore, before + 150 + 900);
  EXPECT_EQ(game.time, 4500);
}

TEST_F(RunTest, TheGameEndsWhenTheClockRunsOutEvenWhileTilesFall) {
  game.start(1, 0);
  // With two ticks left the first frame still runs and the second brings the clock to 0.
  game.time = 2;
  game.goals.score = -40;
  tile(3, 7)->setId(EMPTY);
  tile(3, 7)->type = HOLE;
  // This sets tiles falling into the hole, so arrDown still holds entries when the clock runs out.
  // The end of the game does not wait for them to land.
  game.board.downCards();
  EXPECT_EQ(game.onFrame(), Game::Tick::Running);
  EXPECT_EQ(game.onFrame(), Game::Tick::GameOver);
  EXPECT_FALSE(game.board.arrDown.empty());
  EXPECT_TRUE(game.over);
  EXPECT_EQ(game.goals.score, 0) << "a negative score is raised to 0";
}

} // namespace
} // namespace slidematch::test
