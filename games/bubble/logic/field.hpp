#pragma once
// The ball field without a screen: the phases of a game that follow one
// another on the game clock, a level's message, play, the win stars and the
// game-over fall, run from parts with one job each (the grid, the ball
// records, the ceiling's descent, the launcher, the flight, the groups). The
// page that shows it mirrors the ball records (one clip each) and relays
// input and timing.
#include "ball_grid.hpp"
#include "ball_set.hpp"
#include "descent.hpp"
#include "field_events.hpp"
#include "flight.hpp"
#include "groups.hpp"
#include "input_relay.hpp"
#include "running_score.hpp"
#include "shooter.hpp"
#include "win_stars.hpp"

#include <functional>
#include <vector>

namespace bubble {

class Field {
public:
  enum class Phase { Idle, LevelMessage, Play, Win, WinWait, GameOverFall, GameOverWait, Over };

  struct Options {
    bool arcade = false;
    // Uniform in [0, 1).
    std::function<double()> random;
    // The game clock in milliseconds.
    std::function<double()> clock;
    // The shell's pause flag: while it is set the play step holds still.
    std::function<bool()> paused;
    FieldEvents* events = nullptr;
  };

  explicit Field(Options options);
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  void startLevel(int level);
  // The launcher's two balls drawn, the input bound and the play step begun.
  void startPlay();
  // One tick of the page's 1 ms timer: runs the step of the phase now in force.
  void tick();
  // Quit during play: handlers unbound, the launcher's balls taken away, the steps stopped.
  void quit();
  // The group check for the ball just attached at `cell`, and the win test after a burst.
  void checkDestroy(Cell cell);

  Phase phase() const { return phase_; }
  int currentLevel() const { return currentLevel_; }
  long long score() const { return score_.value(); }

  const BallGrid& grid() const { return grid_; }
  const BallSet& balls() const { return balls_; }
  const Descent& descent() const { return descent_; }
  const Shooter& shooter() const { return shooter_; }
  const Flight& flight() const { return flight_; }
  Flight& flight() { return flight_; }
  const Groups& groups() const { return groups_; }
  Groups& groups() { return groups_; }
  InputRelay& input() { return input_; }
  const InputRelay& input() const { return input_; }
  const std::vector<Star>& stars() const { return stars_.stars(); }

  // A set-up for tests of single rules: replaces the colour grid (rows of 14
  // and 13), makes every row's balls and puts the ceiling at `topY`, holding still.
  void setGrid(std::vector<std::vector<int>> colours, double topY, int noOfTypes = 3);

private:
  void startPlay(double now);
  void onPlayTime(double now);
  void onWinTime(double now);
  void onGameOverTime(double now);
  bool checkGameOver(double now);
  void checkWin(double now);
  void enterPhase(Phase phase, double now);

  bool arcade_;
  std::function<double()> random_, clock_;
  std::function<bool()> paused_;
  FieldEvents& events_;

  BallGrid grid_;
  BallSet balls_;
  RunningScore score_;
  Descent descent_;
  Flight flight_;
  Shooter shooter_;
  Groups groups_;
  WinStars stars_;
  InputRelay input_;

  Phase phase_ = Phase::Idle;
  double phaseStart_ = 0;
  int currentLevel_ = 0;
};

} // namespace bubble
