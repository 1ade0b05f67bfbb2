/*
 * Passes ball ids from the waiting slot to the launcher and on to the flight, while the ball set
 * holds the records themselves. A colour is chosen when a ball is made: from the level's range in
 * arcade, otherwise from the colours still present. The launcher moves only inside updateAngle, by
 * the step time last set, so aiming and shooting slide it too. A shot uses both slots, so
 * loadBalls has to fill them first.
 */
#include "shooter.hpp"

#include "config.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bubble {

using namespace Config;

namespace {

constexpr double DEG = 180 / std::numbers::pi;

} // namespace

Shooter::Shooter(const BallGrid& grid, BallSet& balls, const Descent& descent, Flight& flight, FieldEvents& events,
                 bool arcade, const std::function<double()>& random)
    : grid_(grid), balls_(balls), descent_(descent), flight_(flight), events_(events), arcade_(arcade),
      random_(random) {}

double Shooter::launcherFieldX() const { return launcher_.x() - FIELD_X; }

void Shooter::loadBalls() {
  // The first ball is made in the waiting slot and moved over; it already has the launcher's x, so
  // only its y changes.
  generateNextBallToShoot();
  ballToShoot_ = nextBallToShoot_;
  nextBallToShoot_ = 0;
  balls_.at(ballToShoot_).y = BALL_SHOOTY;
  generateNextBallToShoot();
}

void Shooter::removeBalls() {
  balls_.removeBall(ballToShoot_);
  balls_.removeBall(nextBallToShoot_);
}

// ---- aiming ----

void Shooter::aimAt(double stageX, double stageY) {
  if (launcher_.aimAt(stageX, stageY)) updateAngle();
}

void Shooter::updateAngle() {
  launcher_.update(dt_);
  // The launcher gives degrees, while sin and cos need radians.
  double angle = launcher_.angle() / DEG;
  if (BallRecord* ball = balls_.find(ballToShoot_)) ball->x = launcherFieldX();
  if (BallRecord* next = balls_.find(nextBallToShoot_)) {
    // The waiting ball sits opposite the aim: straight below at angle 0, and swinging left as the
    // aim turns right.
    next->x = launcherFieldX() - NEXT_BALL_DISTANCE * std::sin(angle);
    next->y = BALL_SHOOTY + NEXT_BALL_DISTANCE * std::cos(angle);
  }
}

// ---- colours of the launcher ----

std::vector<bool> Shooter::drawableColours() const {
  std::vector<bool> present(COLOUR_COUNT, false);
  bool any = false;
  for (int r = grid_.rows() - 1; r >= grid_.ballGeneratedRow() && r >= 0; --r)
    for (int c = 0; c < rowLength(r); ++c)
      if (int id = grid_.ballAt({c, r})) any = present[std::size_t(balls_.at(id).type)] = true;
  if (any) return present;
  // No ball on screen, though rows above the top edge may still hold some.
  for (const auto& row : grid_.colours())
    for (int type : row)
      if (type >= 0) any = present[std::size_t(type)] = true;
  if (any) return present;
  // At least one colour is marked here, so the list of choices in drawColour is not left empty.
  std::fill(present.begin(), present.begin() + std::max(1, descent_.noOfTypes()), true);
  return present;
}

int Shooter::drawColour() {
  int range = std::max(1, descent_.noOfTypes());
  // With a range of 5, a random 0.99 gives 4.95 and so colour 4; the cap holds the result below
  // the range.
  auto draw = [&] { return std::min(range - 1, int(random_() * range)); };
  if (arcade_) return draw();
  std::vector<bool> allowed = drawableColours();
  std::vector<int> choices;
  for (int c = 0; c < COLOUR_COUNT; ++c)
    if (allowed[std::size_t(c)]) choices.push_back(c);
  // Present colours always lie in the draw's range, but a source that keeps
  // missing them must not hold the game: after many misses take one directly.
  for (int tries = 0; tries < 64; ++tries)
    if (int c = draw(); allowed[std::size_t(c)] && c < range) return c;
  return choices[std::size_t(std::min(int(choices.size()) - 1, int(random_() * double(choices.size()))))];
}

// Overwrites the waiting id without removing its ball, so the caller must have moved that id on
// first.
void Shooter::generateNextBallToShoot() {
  nextBallToShoot_ = balls_.makeBall(drawColour(), Layer::Shooter, {launcherFieldX(), BALL_SHOOTY + BALL_SIZE});
}

// The mode is not tested here, so it is for the caller to hold this back in arcade.
void Shooter::checkNextShootBall() {
  const BallRecord* ball = balls_.find(ballToShoot_);
  if (!ball || drawableColours()[std::size_t(ball->type)]) return;
  balls_.removeBall(ballToShoot_);
  ballToShoot_ = balls_.makeBall(drawColour(), Layer::Shooter, {launcherFieldX(), BALL_SHOOTY});
}

// ---- the shot ----

void Shooter::shootBall(double stageX, double stageY) {
  if (flight_.shootingBall()) return;
  // Aiming first lets a release without an earlier move shoot at its own point; outside the stage
  // the former aim stays and the ball still flies.
  aimAt(stageX, stageY);
  events_.play(Sound::Shoot);
  flight_.fire(ballToShoot_, launcher_.angle());
  ballToShoot_ = nextBallToShoot_;
  BallRecord& ball = balls_.at(ballToShoot_);
  ball.x = launcherFieldX();
  ball.y = BALL_SHOOTY;
  generateNextBallToShoot();
  updateAngle();
}

} // namespace bubble
