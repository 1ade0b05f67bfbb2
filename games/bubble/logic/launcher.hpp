#pragma once
// The launcher at the bottom of the field: held keys slide it with some
// inertia, the pointer aims it. It moves only when the aim is updated, by
// the time the last play step took.
#include "config.hpp"
#include "hex_grid.hpp"

#include <optional>

namespace bubble {

class Launcher {
public:
  // Whether a pointer at this stage position aims: only inside the stage.
  bool aimAt(double stageX, double stageY);
  // A key going down or up; only the left and right keys count.
  void key(int keyCode, bool down);
  // Slides by the speed the held keys give over `seconds`, then aims at the pointer.
  void update(double seconds);
  // A new level: still, and no key held.
  void halt();

  // In page units.
  double x() const { return x_; }
  // Degrees from straight up, positive to the right.
  double angle() const { return angle_; }

private:
  double x_ = Config::FIELD_X + Config::FIELD_WIDTH / 2, speed_ = 0, angle_ = 0;
  std::optional<Point2> pointer_;
  bool left_ = false, right_ = false;
};

} // namespace bubble
