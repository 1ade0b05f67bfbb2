/*
 * Moves the one ball in flight and hands it to the grid when it sticks. fire gives it a velocity,
 * and moveShootingBall then tests for walls, contact and the ceiling at each sub-step. On contact
 * the ball snaps to its cell's centre and its id passes from shootingBall_ to the grid's slot, so
 * a single owner holds it.
 */
#include "flight.hpp"

#include "config.hpp"

#include <cmath>
#include <numbers>

namespace bubble {

using namespace Config;

namespace {

constexpr double DEG = 180 / std::numbers::pi;

} // namespace

Flight::Flight(BallGrid& grid, BallSet& balls, FieldEvents& events) : grid_(grid), balls_(balls), events_(events) {}

void Flight::fire(int ball, double angle) {
  shootingBall_ = ball;
  BallRecord& b = balls_.at(ball);
  // y grows downwards, so angle 0 gives (0, -1000) and 30 degrees about (500, -866).
  b.speedX = std::sin(angle / DEG) * BALL_SHOOTSPEED;
  b.speedY = -std::cos(angle / DEG) * BALL_SHOOTSPEED;
  b.angle = angle;
}

void Flight::launch(int type, Point2 from, double angle) {
  removeBall();
  fire(balls_.makeBall(type, Layer::Shooter, from), angle);
}

void Flight::removeBall() { balls_.removeBall(shootingBall_); }

std::optional<Cell> Flight::moveShootingBall(double seconds) {
  if (!shootingBall_) return std::nullopt;
  BallRecord& ball = balls_.at(shootingBall_);
  // Keeps a sub-step below one ball size: 0.05 s covers 50 units, split into 2 steps of 25.
  int steps = int(std::floor(1000 * seconds / BALL_SIZE)) + 1;
  double dx = ball.speedX * seconds / steps, dy = ball.speedY * seconds / steps;
  // Bounces flip speedX but leave the stored angle alone, so the sign is taken from the direction
  // of travel.
  double a = dx > 0 ? std::abs(ball.angle) : -std::abs(ball.angle);
  Point2 p{ball.x, ball.y};
  std::optional<Cell> stuck, lastHit;
  for (int i = 0; i < steps && !stuck; ++i) {
    p.x += dx;
    if (p.x <= BALL_SIZE / 2) {
      // Mirrors the overshoot at the wall: an x of 12 becomes 18.
      p.x = BALL_SIZE - p.x;
      dx = -dx;
      ball.speedX = -ball.speedX;
    } else if (p.x >= FIELD_WIDTH - BALL_SIZE / 2) {
      p.x = 2 * (FIELD_WIDTH - BALL_SIZE / 2) - p.x;
      dx = -dx;
      ball.speedX = -ball.speedX;
    }
    p.y += dy;
    if (auto hit = grid_.getHitPosition(p)) lastHit = hit;
    stuck = grid_.getStickPosition(p, a);
    if (!stuck && p.y <= grid_.topY() + BALL_SIZE / 2) stuck = grid_.ceilingCell(p, lastHit);
  }
  if (stuck) {
    events_.play(Sound::Hit);
    p = grid_.centre(*stuck);
  }
  ball.x = p.x;
  ball.y = p.y;
  if (!stuck) return std::nullopt;
  int id = shootingBall_;
  // Cleared so that a later removeBall can't erase the attached ball.
  shootingBall_ = 0;
  addBallInfo(*stuck, id);
  return stuck;
}

void Flight::addBallInfo(Cell cell, int ball) {
  BallRecord& b = balls_.at(ball);
  b.layer = Layer::Balls;
  grid_.ensureRow(cell.r);
  grid_.colourAt(cell) = b.type;
  grid_.ballSlot(cell) = ball;
}

} // namespace bubble
