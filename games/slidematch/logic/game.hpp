#pragma once
// One slide-match game screen without its pictures: the level and its
// 150-second clock, the goals, the board with its schedule and the line
// drag, the tick that drives them in a fixed order, and whether the pause
// panel or the level panel holds the tick still. The screen shows what it
// holds and acts on what its tick reports.
#include "board.hpp"
#include "goals.hpp"
#include "line_drag.hpp"
#include "schedule.hpp"

#include <cstdint>

namespace slidematch {

class Game {
public:
  static constexpr std::int32_t LAST_LEVEL = 500000;

  enum class Tick { Halted, Running, LevelComplete, GameOver };

  Game(qf::RandomSource& random, BoardEffects& effects)
      : board(random, effects, goals), schedule(board, random), drag(board) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The run's start from the saved level and score: a level of 0 or 1, or
  // one above the last, starts afresh at level 1 with score 0.
  void start(std::int32_t savedLevel, std::int32_t savedScore);
  // The level start.
  void init();
  // The 33 ms tick.
  Tick onFrame();
  // "bt_next": the next level starts.
  void nextLevel();

  // Presses and moves are ignored while a panel shows or the game is over;
  // a release always ends a press that began before.
  void press(Cards* tile, double px, double py);
  void move(double px, double py);
  void release() { drag.upEvent(); }

  bool halted() const { return pausePanel || levelPanel || over; }
  // mc_time's frame: the share of the clock left, in hundredths.
  int clockFrame() const { return int(double(time) / double(totalTime) * 100); }

  std::int32_t level = 1;
  int time = 0, totalTime = 0;
  // The level panel's text: the ticks left when the level was complete.
  int bonus = 0;
  bool pausePanel = false, levelPanel = false, over = false;

  Goals goals;
  Board board;
  Schedule schedule;
  LineDrag drag;
};

} // namespace slidematch
