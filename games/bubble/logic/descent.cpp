/*
 * Places the ceiling by formula, the start height plus speed times the time since startTime_,
 * rather than by adding up steps. Pauses and speed-ups therefore work by shifting startTime_.
 * makeLevel or hang fills the grid, start sets the clock's zero, and moveBalls then carries the
 * made balls down and makes further rows. The caller closes each play step with stepDone or hold,
 * or the same time would count twice.
 */
#include "descent.hpp"

#include "config.hpp"

#include <algorithm>
#include <cmath>

namespace bubble {

using namespace Config;

Descent::Descent(BallGrid& grid, BallSet& balls, bool arcade, const std::function<double()>& random)
    : grid_(grid), balls_(balls), arcade_(arcade), random_(random), usedColors_(COLOUR_COUNT, false) {}

void Descent::makeLevel(const LevelParams& params) {
  speedTime_ = ARCADE_SPEEDUP_SECONDS;
  std::fill(usedColors_.begin(), usedColors_.end(), false);
  noOfTypes_ = params.colours;
  moveSpeed_ = params.speed;

  int rowCount = params.rows;
  std::vector<std::vector<int>> colours(static_cast<std::size_t>(rowCount));
  for (int r = rowCount - 1; r >= 0; --r) {
    // In arcade mode a row such as 36 or 18 adds a colour before its own cells are drawn, so rows
    // higher up draw from more colours.
    if (arcade_ && r % ARCADE_COLOUR_ROWS == 0) noOfTypes_ = std::min(COLOUR_COUNT, noOfTypes_ + 1);
    auto& row = colours[std::size_t(r)];
    row.resize(std::size_t(rowLength(r)));
    // With 3 colours a draw of 0.7 gives int(2.1), colour 2; the min keeps a draw of 1 in range.
    for (int& cell : row) cell = std::min(noOfTypes_ - 1, int(random_() * noOfTypes_));
  }
  if (arcade_) noOfTypes_ = params.colours;

  startTopY_ = -(rowCount - BALL_INITIALROWS) * ROW_SPACING;
  grid_.setTopY(startTopY_);
  weightY_ = startTopY_;
  grid_.reset(std::move(colours));
  generateBalls();
}

void Descent::hang(std::vector<std::vector<int>> colours, double topY, int noOfTypes, double now) {
  noOfTypes_ = noOfTypes;
  grid_.reset(std::move(colours));
  grid_.setTopY(topY);
  startTopY_ = weightY_ = topY;
  moveSpeed_ = 0;
  start(now);
  generateBalls();
}

void Descent::generateBalls() {
  // One spare row above the edge is made too: at a topY of -100 the quotient is 3.8, so first is
  // 2, a row still wholly out of sight.
  int first = std::max(0, int(std::floor(-grid_.topY() / ROW_SPACING)) - 1);
  if (grid_.ballGeneratedRow() <= first) return;
  for (int r = grid_.ballGeneratedRow() - 1; r >= first; --r) {
    if (r >= grid_.rows()) continue;
    for (int c = 0; c < rowLength(r); ++c) {
      int type = grid_.colourAt({c, r});
      int& ball = grid_.ballSlot({c, r});
      if (type == -1 || ball) continue;
      ball = balls_.makeBall(type, Layer::Balls, grid_.centre({c, r}));
      usedColors_[std::size_t(type)] = true;
    }
  }
  if (arcade_) noOfTypes_ = int(std::count(usedColors_.begin(), usedColors_.end(), true));
  grid_.setBallGeneratedRow(first);
}

void Descent::moveBalls(double now, bool makeRows) {
  double topY = startTopY_ + moveSpeed_ * (now - startTime_) / 1000;
  grid_.setTopY(topY);
  weightY_ = topY;
  for (int r = grid_.rows() - 1; r >= grid_.ballGeneratedRow() && r >= 0; --r) {
    double y = topY + r * ROW_SPACING + BALL_SIZE / 2;
    // Rows are walked upwards, so once one is out of sight the rest are as well.
    if (y < -BALL_SIZE / 2) break;
    for (int c = 0; c < rowLength(r); ++c)
      if (int id = grid_.ballAt({c, r})) balls_.at(id).y = y;
  }
  if (makeRows) generateBalls();
  if (arcade_) {
    speedTime_ -= (now - lastTime_) / 1000;
    if (speedTime_ <= 0) {
      speedTime_ = ARCADE_SPEEDUP_SECONDS;
      double speed = moveSpeed_ + LEVEL_MOVESPEEDINCREASE;
      // Moves the start so that the distance covered stays the same at the new speed: 137.5 units
      // at 2.75 took 50 s, at 2.95 they take about 46.6 s. Without this the ceiling would jump
      // down 10 units.
      startTime_ = now - (moveSpeed_ * (now - startTime_) / 1000) / speed * 1000;
      moveSpeed_ = speed;
    }
  }
}

void Descent::hold(double now) {
  startTime_ += now - lastTime_;
  lastTime_ = now;
}

void Descent::startFall(double now) {
  startTopY_ = grid_.topY();
  moveSpeed_ = BALL_GAMEOVERSPEED;
  start(now);
}

Descent::FallStep Descent::fall(double now) {
  double g = grid_.ballGeneratedRow();
  double reach = BALL_SHOOTY - startTopY_ - g * ROW_SPACING;
  bool over = false;
  if ((now - startTime_) * BALL_GAMEOVERSPEED / 1000 >= reach) {
    // The time is cut back to the moment of arrival, so a late tick can't carry the row past the
    // launcher's line.
    now = startTime_ + reach * 1000 / BALL_GAMEOVERSPEED;
    over = true;
  }
  moveBalls(now, false);
  // No rows are made during the fall, so the ceiling clip is set on the topmost made row instead
  // of the grid's top.
  weightY_ = grid_.topY() + g * ROW_SPACING;
  lastTime_ = now;
  return {now, over};
}

} // namespace bubble
