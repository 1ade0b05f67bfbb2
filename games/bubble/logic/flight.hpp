#pragma once
// The shot's flight: sub-steps short enough not to pass through a ball, the
// bounces off the side walls, and the attachment where the contact test
// stops it.
#include "ball_grid.hpp"
#include "ball_set.hpp"
#include "field_events.hpp"

#include <optional>

namespace bubble {

class Flight {
public:
  Flight(BallGrid& grid, BallSet& balls, FieldEvents& events);

  // The ball `ball` flies off at `angle` degrees from straight up.
  void fire(int ball, double angle);
  // A new ball of `type` flying from `from` at `angle` degrees, in place of any in flight.
  void launch(int type, Point2 from, double angle);
  // The flight of one step of `seconds`; the cell the ball attached at, if it did.
  std::optional<Cell> moveShootingBall(double seconds);
  // The ball in flight, if any, is taken away.
  void removeBall();
  // The id of the ball in flight, or 0.
  int shootingBall() const { return shootingBall_; }

private:
  void addBallInfo(Cell cell, int ball);

  BallGrid& grid_;
  BallSet& balls_;
  FieldEvents& events_;
  int shootingBall_ = 0;
};

} // namespace bubble
