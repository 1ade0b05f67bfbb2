#pragma once
// The level schedule: from level 4 on, locks, time-locks and big tiles come
// onto random board cells by the level's caps and intervals while it runs;
// and the countdown of every time-lock, which locks its tile when it runs
// out.
#include "board.hpp"

namespace slidematch {

class Schedule {
public:
  Schedule(Board& board, qf::RandomSource& random) : board_(board), random_(random) {}

  // Caps and intervals of the level; before the board fill.
  void setup(int level);
  // The level's first tries; after the board fill.
  void firstPlacements(int level);
  // addDifficulty: the big-tile, lock and time-lock steps, in this order.
  void addDifficulty();
  // One countdown step of every cell; true when a time-lock ran out.
  bool countDown();

  struct Caps {
    int locks, bigTiles;
  };
  static Caps caps(int level);
  static int interval(int level);

  int lockIs = 0, cover1 = 0;
  int alterTimeArr[3] = {0, 0, 0}; // [1] time-locks, [2] big tiles
  int timeLockTime = 0, timeCover1 = 0, timeLockIs = 0;

private:
  void addDifficulty1();
  void addDifficultyLock();
  void addDifficultyLockTime();
  int draw(int n) { return int(n * random_.next()); }

  Board& board_;
  qf::RandomSource& random_;
};

} // namespace slidematch
