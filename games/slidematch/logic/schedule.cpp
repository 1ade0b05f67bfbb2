/*
 * Decides when and where obstacles come onto the board and runs the time-lock countdown. setup
 * fixes the level's caps and intervals, firstPlacements makes the opening tries and starts the
 * counters, and addDifficulty then lowers them once a tick. Each try draws one random cell; if the
 * tile there refuses, nothing is placed until the step's next turn.
 */
#include "schedule.hpp"

#include <algorithm>

namespace slidematch {

Schedule::Caps Schedule::caps(int level) {
  if (level <= 3) return {0, 0};
  // The cap falls by one a level, from 253 at level 17. From level 270 on it is 0 or less, and no
  // count is below it.
  if (level >= 17) return {270 - level, 270 - level};
  static constexpr Caps byLevel[] = {{0, 200},   {20, 0},   {200, 200}, {300, 300}, {400, 400},
                                     {500, 500}, {60, 60},  {70, 70},   {80, 80},   {90, 90},
                                     {100, 100}, {100, 100}, {100, 100}};
  return byLevel[level - 4];
}

// Level 4 waits 900 ticks, each later level 60 fewer, down to the floor of 60 from level 18 on.
int Schedule::interval(int level) { return std::max((30 - 2 * (level - 4)) * 30, 60); }

void Schedule::setup(int level) {
  lockIs = caps(level).locks;
  cover1 = caps(level).bigTiles;
  alterTimeArr[1] = alterTimeArr[2] = interval(level);
}

void Schedule::firstPlacements(int level) {
  // A counter of 1 reaches 0 at the next step, so the big-tile and time-lock tries happen at once,
  // while timeLockIs = 1 holds the lock step back. Clearing it at the end gives the first tick its
  // single lock try.
  timeCover1 = timeLockTime = timeLockIs = 1;
  addDifficulty();
  if (level >= 10) {
    timeCover1 = timeLockTime = 1;
    addDifficulty();
  }
  timeCover1 = alterTimeArr[2] + 60;
  timeLockTime = alterTimeArr[1] + 30;
  timeLockIs = 0;
}

void Schedule::addDifficulty() {
  addDifficulty1();
  addDifficultyLock();
  addDifficultyLockTime();
}

void Schedule::addDifficulty1() {
  if (--timeCover1 != 0) return;
  int anchors[5] = {};
  for (int col = 0; col < COLS; ++col)
    for (int row = 0; row < ROWS; ++row)
      if (const Cards* t = board_.at(col, row); t->isFirst && t->cover != PLAIN) ++anchors[t->cover];
  double r = random_.next();
  int kind = r < 1.0 / 3 ? WIDE : r < 2.0 / 3 ? TALL : SQUARE;
  if (anchors[kind] < cover1) {
    // Columns 0 to 6 and rows 1 to 6 leave room on the board for the partners to the right and
    // below.
    int col = draw(7);
    int row = draw(6) + 1;
    board_.at(col, row)->setCover(kind, board_, 0, &random_);
  }
  timeCover1 = alterTimeArr[2];
}

void Schedule::addDifficultyLock() {
  if (timeLockIs != 0) return;
  int locked = 0;
  for (int col = 0; col < COLS; ++col)
    for (int row = 0; row < ROWS; ++row) locked += board_.at(col, row)->isLock();
  if (locked < lockIs) {
    int col = draw(8);
    int row = draw(8);
    board_.at(col, row)->setIsLock();
  }
  timeLockIs = 1;
}

void Schedule::addDifficultyLockTime() {
  if (--timeLockTime != 0) return;
  int held = 0;
  for (int col = 0; col < COLS; ++col)
    for (int row = 0; row < ROWS; ++row) {
      const Cards* t = board_.at(col, row);
      held += t->isLock() + (t->timeLock > 0);
    }
  if (held < lockIs) {
    int col = draw(8);
    int row = draw(8);
    board_.at(col, row)->setTimeLock(20);
  }
  timeLockTime = alterTimeArr[1];
}

bool Schedule::countDown() {
  bool expired = false;
  for (Cards* t : board_.arrLock) {
    // Both counts run together, so a line that is let go without a group gets back a count that
    // went on during the drag.
    if (t->_timeLock > 0) --t->_timeLock;
    if (t->timeLock > 0) {
      --t->timeLock;
      t->txt = Cards::countLabel(t->timeLock);
      if (t->timeLock == 0) {
        t->setLock(true);
        expired = true;
      }
    }
  }
  return expired;
}

} // namespace slidematch
