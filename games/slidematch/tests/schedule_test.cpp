// The level schedule: caps and intervals, the first tries at a level start,
// the tries while the level runs, and the countdown of the time-locks.
#include "board_fixture.hpp"

namespace slidematch::test {
namespace {

class ScheduleTest : public BoardTest {
protected:
  // Running ticks of a level on a board that never changes by itself: only
  // the schedule and the countdown.
  struct Census {
    int locks = 0, timeLocks = 0, bigTiles = 0;
  };
  Census census() {
    Census c;
    for (int col = 0; col < COLS; ++col)
      for (int row = 0; row < ROWS; ++row) {
        const Cards* t = tile(col, row);
        c.locks += t->isLock();
        c.timeLocks += t->timeLock > 0;
        c.bigTiles += t->isFirst && t->cover != PLAIN;
      }
    return c;
  }
  void startLevel(int level) {
    game.level = level;
    game.init();
  }
};

TEST_F(ScheduleTest, CapsAndIntervalsByLevel) {
  struct Case {
    int level, locks, bigTiles, interval;
  } cases[] = {{1, 0, 0, 1080},    {3, 0, 0, 960},     {4, 0, 200, 900},   {5, 20, 0, 840},   {6, 200, 200, 780},
               {9, 500, 500, 600}, {10, 60, 60, 540},  {13, 90, 90, 360},  {14, 100, 100, 300}, {16, 100, 100, 180},
               {17, 253, 253, 120}, {18, 252, 252, 60}, {19, 251, 251, 60}, {270, 0, 0, 60},   {300, -30, -30, 60}};
  for (const Case& c : cases) {
    game.schedule.setup(c.level);
    EXPECT_EQ(game.schedule.lockIs, c.locks) << c.level;
    EXPECT_EQ(game.schedule.cover1, c.bigTiles) << c.level;
    EXPECT_EQ(game.schedule.alterTimeArr[1], c.interval) << c.level;
    EXPECT_EQ(game.schedule.alterTimeArr[2], c.interval) << c.level;
  }
}

TEST_F(ScheduleTest, WhatEachLevelPlacesAndWhen) {
  struct Case {
    int level;
    bool locks, timeLocks, bigTiles;
    std::vector<int> bigTileTries, timeLockTries; // running ticks up to 2000
  } cases[] = {
      // Levels 1 to 3 make their tries, with caps of 0.
      {1, false, false, false, {1140}, {1110}},
      {3, false, false, false, {1020, 1980}, {990, 1950}},
      {4, false, false, true, {960, 1860}, {930, 1830}},
      {5, true, true, false, {900, 1740}, {870, 1710}},
  };
  for (const Case& c : cases) {
    startLevel(c.level);
    EXPECT_EQ(game.schedule.timeLockIs, 0) << c.level << ": the lock try is due on the first tick";
    std::vector<int> bigTries, lockTries;
    Census most;
    for (int tick = 1; tick <= 2000; ++tick) {
      int big = game.schedule.timeCover1, timed = game.schedule.timeLockTime;
      game.schedule.addDifficulty();
      if (game.schedule.timeCover1 > big) bigTries.push_back(tick);
      if (game.schedule.timeLockTime > timed) lockTries.push_back(tick);
      Census now = census();
      most = {std::max(most.locks, now.locks), std::max(most.timeLocks, now.timeLocks),
              std::max(most.bigTiles, now.bigTiles)};
    }
    EXPECT_EQ(bigTries, c.bigTileTries) << c.level;
    EXPECT_EQ(lockTries, c.timeLockTries) << c.level;
    EXPECT_EQ(most.locks > 0, c.locks) << c.level;
    EXPECT_EQ(most.timeLocks > 0, c.timeLocks) << c.level;
    EXPECT_EQ(most.bigTiles > 0, c.bigTiles) << c.level;
  }
}

TEST_F(ScheduleTest, TheLevelStartMakesOneTryOfEachOrTwoFromLevelTen) {
  struct Case {
    int level;
    int draws; // random numbers the first placements take
  } cases[] = {{9, 1 + 2 + 7 + 2}, {10, 2 * (1 + 2 + 7 + 2)}};
  for (const Case& c : cases) {
    // A fill, then every try lands: kinds and cells chosen by the queue.
    game.level = c.level;
    game.schedule.setup(c.level);
    game.board.fill();
    checker();
    int tries = c.level >= 10 ? 2 : 1;
    for (int i = 0; i < tries; ++i) {
      // Wide, at column 2i, row 1, with seven draws for its colour; then the
      // time-lock at column 0, row 5 + i.
      random.queued.insert(random.queued.end(), {0.1, (2.0 * i + 0.5) / 7, 0.5 / 6, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
      random.queued.insert(random.queued.end(), {0.01, (5.0 + i + 0.5) / 8});
    }
    std::size_t queued = random.queued.size();
    game.schedule.firstPlacements(c.level);
    EXPECT_EQ(queued - random.queued.size(), std::size_t(c.draws)) << c.level;
    EXPECT_EQ(census().bigTiles, tries) << c.level;
    EXPECT_EQ(census().timeLocks, tries) << c.level;
    EXPECT_EQ(census().locks, 0) << c.level << ": no lock try at the start";
    EXPECT_EQ(game.schedule.timeCover1, game.schedule.alterTimeArr[2] + 60);
    EXPECT_EQ(game.schedule.timeLockTime, game.schedule.alterTimeArr[1] + 30);
    random.queued.clear();
  }
}

TEST_F(ScheduleTest, FromLevelEighteenBothKindsComeEverySixtyTicks) {
  for (int level : {18, 19, 40}) {
    startLevel(level);
    std::vector<int> bigTries;
    for (int tick = 1; tick <= 300; ++tick) {
      int before = game.schedule.timeCover1;
      game.schedule.addDifficulty();
      if (game.schedule.timeCover1 > before) bigTries.push_back(tick);
    }
    EXPECT_EQ(bigTries, (std::vector<int>{120, 180, 240, 300})) << level;
  }
}

TEST_F(ScheduleTest, ATimeLockShowsItsSecondsAndLocksItsTileAfterSixHundredTicks) {
  game.schedule.setup(5);
  tile(4, 4)->setTimeLock();
  EXPECT_EQ(tile(4, 4)->txt, "") << "empty until the first step";
  std::vector<std::string> labels;
  int expiredOn = 0;
  for (int tick = 1; tick <= 600; ++tick) {
    if (game.schedule.countDown() && !expiredOn) expiredOn = tick;
    if (tick == 1 || tick == 570 || tick == 571 || tick == 599) labels.push_back(tile(4, 4)->txt);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"19", "1", "0", "0"}));
  EXPECT_EQ(expiredOn, 600);
  EXPECT_TRUE(tile(4, 4)->isLock());
  EXPECT_EQ(tile(4, 4)->txt, "");
  EXPECT_EQ(tile(4, 4)->lockFrame(), 1);

  // A cell whose time-lock ran out counts a new one down like any other.
  tile(4, 4)->setLock(false);
  tile(4, 4)->setTimeLock();
  for (int tick = 1; tick <= 600; ++tick) game.schedule.countDown();
  EXPECT_TRUE(tile(4, 4)->isLock());
}

TEST_F(ScheduleTest, TriesOnTimeLockedCellsRestartOrLockThem) {
  game.schedule.setup(6);
  tile(3, 3)->setTimeLock();
  for (int i = 0; i < 100; ++i) game.schedule.countDown();
  // A time-lock try on it: column 3, row 3.
  game.schedule.timeLockTime = 1;
  game.schedule.timeLockIs = 1;
  game.schedule.timeCover1 = 99;
  random.queued = {3.5 / 8, 3.5 / 8};
  game.schedule.addDifficulty();
  EXPECT_EQ(tile(3, 3)->timeLock, 600);
  // The lock try on it locks it at once and ends its countdown.
  game.schedule.timeLockIs = 0;
  random.queued = {3.5 / 8, 3.5 / 8};
  game.schedule.addDifficulty();
  EXPECT_TRUE(tile(3, 3)->isLock());
  EXPECT_EQ(tile(3, 3)->timeLock + tile(3, 3)->_timeLock, 0);
}

TEST_F(ScheduleTest, TimeLockTriesStopAtTheCapOfLockedAndTimeLockedCells) {
  game.schedule.setup(5); // a cap of 20
  for (int i = 0; i < 19; ++i) tile(i % 8, i / 8)->setIsLock();
  tile(0, 7)->setTimeLock();
  game.schedule.timeLockTime = 1;
  game.schedule.timeLockIs = 1;
  game.schedule.timeCover1 = 99;
  random.queued = {0.99, 0.99};
  game.schedule.addDifficulty();
  EXPECT_EQ(tile(7, 7)->timeLock, 0) << "20 held already";
  // The lock try counts only locks: 19 of 20.
  game.schedule.timeLockIs = 0;
  random.queued = {0.99, 0.99};
  game.schedule.addDifficulty();
  EXPECT_TRUE(tile(7, 7)->isLock());
}

TEST_F(ScheduleTest, PanelsStopTheScheduleAndEveryCountdown) {
  startLevel(5);
  checker();
  tile(2, 2)->setTimeLock();
  int bigTile = game.schedule.timeCover1, timeLock = game.schedule.timeLockTime;
  game.pausePanel = true;
  for (int i = 0; i < 50; ++i) game.onFrame();
  game.pausePanel = false;
  game.levelPanel = true;
  for (int i = 0; i < 50; ++i) game.onFrame();
  EXPECT_EQ(tile(2, 2)->timeLock, 600);
  EXPECT_EQ(game.schedule.timeCover1, bigTile);
  EXPECT_EQ(game.schedule.timeLockTime, timeLock);
  EXPECT_EQ(game.time, game.totalTime);
  game.levelPanel = false;
  game.onFrame();
  EXPECT_EQ(tile(2, 2)->timeLock, 599) << "goes on from where it stood";
}

} // namespace
} // namespace slidematch::test
