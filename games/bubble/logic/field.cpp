/*
 * Runs the game as a state machine: tick reads the clock and carries out one step of the phase in
 * force, and enterPhase stamps the time that the waits are measured from. A level goes from its
 * message to play, skipping the message in arcade mode; a win leads through the stars to the next
 * level, a loss through the fall to the end. In play, the ceiling moves first, then the shot, then
 * the animations, and the game-over test comes last. The grid and the ball records are shared by
 * reference among the parts.
 */
#include "field.hpp"

#include "config.hpp"
#include "levels.hpp"

namespace bubble {

using namespace Config;

// Members are built in the order the header declares them, and the parts keep references to
// earlier ones, so that order matters. The events pointer is dereferenced here and must not be
// null.
Field::Field(Options options)
    : arcade_(options.arcade), random_(std::move(options.random)), clock_(std::move(options.clock)),
      paused_(std::move(options.paused)), events_(*options.events), score_(events_),
      descent_(grid_, balls_, arcade_, random_), flight_(grid_, balls_, events_),
      shooter_(grid_, balls_, descent_, flight_, events_, arcade_, random_), groups_(grid_, balls_, score_, events_),
      stars_(score_), input_(shooter_) {}

void Field::enterPhase(Phase phase, double now) {
  phase_ = phase;
  phaseStart_ = now;
}

void Field::startLevel(int level) {
  double now = clock_();
  shooter_.halt();
  LevelParams params = levelParams(level, arcade_);
  currentLevel_ = level;
  // Clips still bursting or falling from the level before would otherwise stay on, as their lists
  // outlast the grid.
  balls_.removeAnimated();
  descent_.makeLevel(params);
  // No group has burst yet, so the whole level counts as untouched down to its last row.
  groups_.setLastFullRow(params.rows - 1);
  if (arcade_) {
    startPlay(now);
  } else {
    events_.showLevel(level);
    enterPhase(Phase::LevelMessage, now);
  }
}

void Field::startPlay() { startPlay(clock_()); }

void Field::startPlay(double now) {
  events_.hideMessage();
  shooter_.loadBalls();
  flight_.removeBall();
  input_.bind();
  // The descent starts counting here, so the time the level message stood does not lower the
  // ceiling.
  descent_.start(now);
  enterPhase(Phase::Play, now);
}

void Field::tick() {
  double now = clock_();
  switch (phase_) {
  case Phase::LevelMessage:
    if (now - phaseStart_ >= MESSAGE_LEVELTIME) startPlay(now);
    break;
  case Phase::Play: onPlayTime(now); break;
  case Phase::Win: onWinTime(now); break;
  case Phase::WinWait:
    if (now - phaseStart_ >= MESSAGE_WINTIME) startLevel(currentLevel_ + 1);
    break;
  case Phase::GameOverFall: onGameOverTime(now); break;
  case Phase::GameOverWait:
    if (now - phaseStart_ >= MESSAGE_GAMEOVERTIME) {
      enterPhase(Phase::Over, now);
      events_.showPlayAgain();
    }
    break;
  default: break;
  }
}

void Field::onPlayTime(double now) {
  double seconds = descent_.sinceLastStep(now);
  if (paused_ && paused_()) {
    // Shifting the start by the paused time keeps the ceiling from leaping when play resumes.
    descent_.hold(now);
    return;
  }
  descent_.moveBalls(now, true);
  if (!arcade_) shooter_.checkNextShootBall();
  if (auto attached = flight_.moveShootingBall(seconds)) checkDestroy(*attached);
  if (phase_ != Phase::Play) return; // the shot won the level
  balls_.moveExplodes(now);
  balls_.moveDroppingBalls(now);
  // The fall has restarted the descent's clock by now, so this step is not closed with stepDone.
  if (checkGameOver(now)) return;
  shooter_.setStepSeconds(seconds);
  descent_.stepDone(now);
}

void Field::quit() {
  input_.unbind();
  shooter_.removeBalls();
  enterPhase(Phase::Idle, clock_());
}

void Field::checkDestroy(Cell cell) {
  double now = clock_();
  // The win test follows a burst alone, since a ball that merely sticks can't empty the grid.
  if (groups_.checkDestroy(cell, now)) checkWin(now);
}

// ---- the end of a level ----

void Field::checkWin(double now) {
  if (grid_.rows() != 0) return;
  input_.unbind();
  shooter_.removeBalls();
  stars_.light(grid_.topY(), now);
  events_.showWin();
  events_.play(Sound::Win);
  enterPhase(Phase::Win, now);
}

void Field::onWinTime(double now) {
  balls_.moveExplodes(now);
  balls_.moveDroppingBalls(now);
  if (stars_.moveStars(now)) enterPhase(Phase::WinWait, now);
}

bool Field::checkGameOver(double now) {
  // Compares the bottom edge of the lowest row with the launcher's line at 345: with topY 0, 13
  // rows end at about 341.8 and play goes on, while 14 end at about 367.8.
  if (grid_.topY() + (grid_.rows() - 1) * ROW_SPACING + BALL_SIZE <= BALL_SHOOTY) return false;
  events_.reportGameState("game_end");
  input_.unbind();
  shooter_.removeBalls();
  flight_.removeBall();
  events_.showGameOver();
  descent_.startFall(now);
  events_.play(Sound::GameOver);
  enterPhase(Phase::GameOverFall, now);
  return true;
}

void Field::onGameOverTime(double now) {
  Descent::FallStep step = descent_.fall(now);
  // The animations use the fall's own time, which stops at the landing, so they halt together with
  // the ceiling.
  balls_.moveExplodes(step.time);
  balls_.moveDroppingBalls(step.time);
  if (!step.over) return;
  events_.show3rdPartyAd("gameOver");
  enterPhase(Phase::GameOverWait, clock_());
}

// ---- set-ups for tests ----

void Field::setGrid(std::vector<std::vector<int>> colours, double topY, int noOfTypes) {
  shooter_.removeBalls();
  flight_.removeBall();
  balls_.clear();
  descent_.hang(std::move(colours), topY, noOfTypes, clock_());
  // With -1 the search for hanging balls starts at row 0.
  groups_.setLastFullRow(-1);
}

} // namespace bubble
