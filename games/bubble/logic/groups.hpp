#pragma once
// Groups of one colour that burst, the balls they leave hanging that fall,
// and the points both bring.
#include "ball_grid.hpp"
#include "ball_set.hpp"
#include "field_events.hpp"
#include "running_score.hpp"

#include <vector>

namespace bubble {

class Groups {
public:
  Groups(BallGrid& grid, BallSet& balls, RunningScore& score, FieldEvents& events);

  // The cells of the group of `start`'s colour that `start` belongs to, `start` first.
  std::vector<Cell> getGroupPoints(Cell start) const;
  // The group of the ball just attached at `cell` bursts if it is big
  // enough, and the balls it held fall; whether it burst.
  bool checkDestroy(Cell cell, double now);

  // The lowest row no group has touched since the level began.
  int lastFullRow() const { return lastFullRow_; }
  void setLastFullRow(int row) { lastFullRow_ = row; }

private:
  void checkDrop(double now);

  BallGrid& grid_;
  BallSet& balls_;
  RunningScore& score_;
  FieldEvents& events_;
  int lastFullRow_ = 0;
};

} // namespace bubble
