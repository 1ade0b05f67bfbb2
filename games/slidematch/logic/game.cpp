/*
 * Takes a run from its saved level through each level to completion or the end of the clock. start
 * hands over to init, which sets up clock, goals, schedule and board in turn. onFrame then runs
 * placements, countdown, board and clock in that order, and does nothing while a panel shows or
 * the game is over.
 */
#include "game.hpp"

namespace slidematch {

void Game::start(std::int32_t savedLevel, std::int32_t savedScore) {
  level = savedLevel;
  goals.score = savedScore;
  if (level == 0 || level == 1 || level > LAST_LEVEL) {
    level = 1;
    goals.score = 0;
  }
  init();
}

void Game::init() {
  totalTime = Config::time_first + Config::time_step * (level - 1);
  time = totalTime;
  goals.setup(level, goals.score);
  pausePanel = levelPanel = false;
  schedule.setup(level);
  board.fill();
  schedule.firstPlacements(level);
}

void Game::nextLevel() {
  ++level;
  init();
}

Game::Tick Game::onFrame() {
  if (halted()) return Tick::Halted;
  schedule.addDifficulty();
  if (schedule.countDown() && drag.lineGrabbed()) drag.upEvent();
  Tick result = Tick::Running;
  // settle stands first in the condition, so the board moves on in every tick that is not halted.
  if (board.settle() && board.arrDown.empty() && board.arrXiaoShi.empty() && goals.allMet()) {
    levelPanel = true;
    bonus = time;
    goals.addBonus(time);
    result = Tick::LevelComplete;
  }
  // The clock stands still once the goals are met, so waiting for the board to settle costs no
  // bonus.
  if (time > 0 && !goals.allMet()) {
    --time;
    if (time == 0) {
      if (goals.score < 0) goals.score = 0;
      over = true;
      return Tick::GameOver;
    }
  }
  return result;
}

void Game::press(Cards* tile, double px, double py) {
  if (!halted()) drag.downEvent(tile, px, py);
}

void Game::move(double px, double py) {
  if (!halted()) drag.moveEvent(px, py);
}

} // namespace slidematch
