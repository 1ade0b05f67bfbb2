#pragma once
// One rock on the play screen: its picture, the cell it stands on or moves
// to (also its name, "row,column"), and its own animation, advanced one
// frame at a time by its owner: fade-in, an accelerating fall or slide, an
// easing move, a shrinking fade-out and a glow pulse.
#include "qf/bitmap.hpp"
#include "qf/display.hpp"

#include <memory>
#include <string>

namespace fallingblocks {

class BlockSprite : public qf::Sprite {
public:
  static constexpr int STATE_IDLE = 0;
  static constexpr int STATE_SELECTED = 1;
  static constexpr int MOTION_FALL = 0;
  static constexpr int MOTION_EASE = 1;

  BlockSprite(std::shared_ptr<qf::BitmapData> picture, std::shared_ptr<qf::BitmapData> glow);
  const char* className() const override { return "BlockSprite"; }

  void setImage(std::shared_ptr<qf::BitmapData> picture);
  void setAt(int row, int col, bool animate = false, int kind = MOTION_FALL);
  // One frame; false when the rock did not change.
  bool update(double step);
  // The frames of vertical motion since the last take, handed over once
  // the rock is still; 0 (keeping the count) while it moves.
  int getImpact();
  void removed();
  void letsGlow(bool on, double startOpacity = 0);
  // Shows the rock at full opacity at once (a restored board).
  void skipFadeIn();

  int getRow() const { return r_; }
  int getCol() const { return c_; }
  // A selected rock is drawn lighter, so the player sees the group or the
  // rocks an ability has picked.
  void setState(int state);
  int getState() const { return state_; }
  bool isGlowing() const { return updateGlow_; }
  bool isFadingOut() const { return fadeOut_; }
  double targetX() const { return dx_; }
  double targetY() const { return dy_; }

  static std::string cellName(int row, int col) { return std::to_string(row) + "," + std::to_string(col); }

private:
  void fall(double step);
  void ease(double step);

  std::shared_ptr<qf::Bitmap> picture_;
  std::shared_ptr<qf::Bitmap> glow_;
  int r_ = 0, c_ = 0;
  double dx_ = 0, dy_ = 0, sx_ = 0, sy_ = 0;
  int animType_ = MOTION_FALL;
  bool animating_ = false;
  double impact_ = 0;
  bool fadeIn_ = true, fadeOut_ = false;
  double fadeValue_ = 0.1;
  int state_ = STATE_IDLE;
  bool updateGlow_ = false;
  double glowDir_ = 0.03;
  double size_ = 40;
};

} // namespace fallingblocks
