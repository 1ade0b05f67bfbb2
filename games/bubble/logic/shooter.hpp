#pragma once
// The launcher with its two balls: the one it shoots and the one waiting
// beside it, their colours drawn from those still worth shooting, the aim,
// and the shot that hands the launcher's ball to the flight.
#include "ball_grid.hpp"
#include "ball_set.hpp"
#include "descent.hpp"
#include "field_events.hpp"
#include "flight.hpp"
#include "launcher.hpp"

#include <functional>
#include <vector>

namespace bubble {

class Shooter {
public:
  // `random` is uniform in [0, 1).
  Shooter(const BallGrid& grid, BallSet& balls, const Descent& descent, Flight& flight, FieldEvents& events,
          bool arcade, const std::function<double()>& random);

  // Play begins: the launcher's ball and the waiting one drawn.
  void loadBalls();
  // Both balls taken away.
  void removeBalls();
  // A new level: the launcher still, no key held.
  void halt() { launcher_.halt(); }

  // A pointer at this stage position aims the launcher, when it lies inside the stage.
  void aimAt(double stageX, double stageY);
  void key(int keyCode, bool down) { launcher_.key(keyCode, down); }
  // A pointer release: the launcher's ball flies, unless one is in flight already.
  void shootBall(double stageX, double stageY);
  // Classic mode: a launcher's ball of a colour no longer on the field is drawn anew.
  void checkNextShootBall();
  // The time the last play step took, by which the held keys slide the launcher.
  void setStepSeconds(double seconds) { dt_ = seconds; }

  const Launcher& launcher() const { return launcher_; }
  int ballToShoot() const { return ballToShoot_; }
  int nextBallToShoot() const { return nextBallToShoot_; }

private:
  // The launcher moved on by the last step's time, its two balls with it.
  void updateAngle();
  void generateNextBallToShoot();
  int drawColour();
  // The colours a classic draw may take: those of the made rows, else those
  // still in the grid, else all of this level's.
  std::vector<bool> drawableColours() const;
  double launcherFieldX() const;

  const BallGrid& grid_;
  BallSet& balls_;
  const Descent& descent_;
  Flight& flight_;
  FieldEvents& events_;
  bool arcade_;
  const std::function<double()>& random_;
  Launcher launcher_;
  int ballToShoot_ = 0, nextBallToShoot_ = 0;
  double dt_ = 0;
};

} // namespace bubble
