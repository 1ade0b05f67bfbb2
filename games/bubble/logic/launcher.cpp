#include "launcher.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bubble {

using namespace Config;

namespace {

constexpr double DEG = 180 / std::numbers::pi;
constexpr int KEY_A = 65, KEY_LEFT = 37, KEY_D = 68, KEY_RIGHT = 39;
// Page units a second, and a second squared while a key is held or when it is let go.
constexpr double TOP_SPEED = 300, ACCELERATION = 500, BRAKING = 1000;

} // namespace

bool Launcher::aimAt(double stageX, double stageY) {
  if (stageX < 0 || stageX > STAGE_WIDTH || stageY < 0 || stageY > STAGE_HEIGHT) return false;
  pointer_ = Point2{stageX / PAGE_SCALE_X, stageY / PAGE_SCALE_Y};
  return true;
}

void Launcher::key(int keyCode, bool down) {
  if (keyCode == KEY_A || keyCode == KEY_LEFT) left_ = down;
  if (keyCode == KEY_D || keyCode == KEY_RIGHT) right_ = down;
}

void Launcher::update(double seconds) {
  if (left_) {
    speed_ = std::max(-TOP_SPEED, speed_ - ACCELERATION * seconds);
  } else if (right_) {
    speed_ = std::min(TOP_SPEED, speed_ + ACCELERATION * seconds);
  } else if (speed_ > 0) {
    speed_ = std::max(0.0, speed_ - BRAKING * seconds);
  } else if (speed_ < 0) {
    speed_ = std::min(0.0, speed_ + BRAKING * seconds);
  }
  x_ = std::clamp(x_ + seconds * speed_, LAUNCHER_MIN_X, LAUNCHER_MAX_X);
  // Until the pointer has been seen the launcher points straight up.
  if (pointer_)
    angle_ = std::clamp(std::atan2(pointer_->x - x_, BALL_SHOOTY - pointer_->y) * DEG, BALL_SHOOTMINANGLE,
                        BALL_SHOOTMAXANGLE);
}

void Launcher::halt() {
  speed_ = 0;
  left_ = right_ = false;
}

} // namespace bubble
