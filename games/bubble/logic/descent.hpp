#pragma once
// The ceiling the grid hangs from: a level's rows drawn and hung, its
// descent on the game clock with the rows made as they come near the screen,
// the arcade speed-ups, and the fast fall of a game that is over.
#include "ball_grid.hpp"
#include "ball_set.hpp"
#include "levels.hpp"

#include <functional>
#include <vector>

namespace bubble {

class Descent {
public:
  // `random` is uniform in [0, 1).
  Descent(BallGrid& grid, BallSet& balls, bool arcade, const std::function<double()>& random);

  // Draws the level's colours from the bottom row up, hangs them with their
  // bottom rows on screen and makes the rows near it.
  void makeLevel(const LevelParams& params);
  // Hangs `colours` at `topY`, holding still from `now`, and makes the rows near the screen.
  void hang(std::vector<std::vector<int>> colours, double topY, int noOfTypes, double now);
  // The ceiling where the time since the start puts it, its made balls with it.
  void moveBalls(double now, bool makeRows);

  // The descent runs from `now`.
  void start(double now) { startTime_ = lastTime_ = now; }
  // Seconds since the last step.
  double sinceLastStep(double now) const { return (now - lastTime_) / 1000; }
  // A paused step: the time since the last one does not count.
  void hold(double now);
  void stepDone(double now) { lastTime_ = now; }

  struct FallStep {
    // The step's time, held at the moment the fall ended.
    double time;
    bool over;
  };
  // The game is over: from `now` the ceiling falls fast, from where it is.
  void startFall(double now);
  // One step of the fall; it is over when the topmost made row reaches the launcher's line.
  FallStep fall(double now);

  // Colours in play: the level's, in arcade mode those made so far.
  int noOfTypes() const { return noOfTypes_; }
  double moveSpeed() const { return moveSpeed_; }
  // The ceiling clip's y.
  double weightY() const { return weightY_; }
  // Seconds of play left to the next arcade speed-up.
  double speedTime() const { return speedTime_; }

private:
  // Makes the balls of the rows down from the one just above the top edge.
  void generateBalls();

  BallGrid& grid_;
  BallSet& balls_;
  bool arcade_;
  const std::function<double()>& random_;
  int noOfTypes_ = 0;
  double moveSpeed_ = 0, startTopY_ = 0, weightY_ = 0;
  double startTime_ = 0, lastTime_ = 0, speedTime_ = 0;
  std::vector<bool> usedColors_;
};

} // namespace bubble
