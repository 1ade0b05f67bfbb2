/*
 * Animates one rock. setAt records the target cell, and update then does one thing per call: a
 * fade-in goes first, then a fade-out, and the rock moves only when neither is running. The glow
 * pulses beside all of these and does not count as a change in the result. getImpact relies on the
 * flag left by the last update.
 */
#include "block_sprite.hpp"

#include "fallingblocks/logic/board.hpp"

#include <algorithm>
#include <cmath>

namespace fallingblocks {

BlockSprite::BlockSprite(std::shared_ptr<qf::BitmapData> picture, std::shared_ptr<qf::BitmapData> glow)
    : picture_(std::make_shared<qf::Bitmap>(std::move(picture))), glow_(std::make_shared<qf::Bitmap>(std::move(glow))) {
  glow_->name = "GLOW";
  addChild(picture_);
  alpha = 0;
  mouseChildren = false;
}

void BlockSprite::setImage(std::shared_ptr<qf::BitmapData> picture) { picture_->bitmapData = std::move(picture); }

void BlockSprite::setAt(int row, int col, bool animate, int kind) {
  r_ = row;
  c_ = col;
  animType_ = kind;
  dx_ = col * BLOCK_WIDTH;
  dy_ = row * BLOCK_HEIGHT;
  if (animate) {
    if (kind == MOTION_FALL) {
      sx_ = x > dx_ ? -1 : 1;
      sy_ = y > dy_ ? -1 : 1;
    } else {
      impact_ = 0;
    }
  } else {
    x = dx_;
    y = dy_;
  }
  name = cellName(row, col);
}

bool BlockSprite::update(double step) {
  animating_ = false;
  if (updateGlow_) {
    glow_->alpha += glowDir_ * step;
    if (glow_->alpha > 0.6)
      glowDir_ = -0.03;
    else if (glow_->alpha <= 0)
      glowDir_ = 0.03;
  }
  if (fadeIn_) {
    if (alpha < 1) {
      alpha += fadeValue_ * step;
      animating_ = true;
    } else {
      alpha = 1;
      fadeIn_ = false;
    }
  } else if (fadeOut_) {
    if (alpha > 0) {
      alpha -= step / 8;
      size_ = std::max(0.0, size_ - 4 * step);
      scaleX = scaleY = size_ / BLOCK_WIDTH;
      // Keeps the shrinking picture centred on the spot where the rock was removed.
      x = dx_ + (BLOCK_WIDTH - size_) / 2;
      y = dy_ + (BLOCK_HEIGHT - size_) / 2;
      animating_ = true;
    } else {
      visible = false;
    }
  } else if (animType_ == MOTION_FALL) {
    fall(step);
  } else {
    ease(step);
  }
  return animating_;
}

// The speed grows by itself times the step. At step 1 a drop of 40 passes 1, 3, 7, 15 and 31, then
// is clamped to 40 on the sixth frame, which leaves an impact of 6.
void BlockSprite::fall(double step) {
  if (x != dx_) {
    x += sx_ * step;
    sx_ += sx_ * step;
    animating_ = true;
    if ((sx_ > 0 && x > dx_) || (sx_ < 0 && x < dx_)) x = dx_;
  }
  if (y != dy_) {
    y += sy_ * step;
    sy_ += sy_ * step;
    animating_ = true;
    impact_ += 1;
    if ((sy_ > 0 && y > dy_) || (sy_ < 0 && y < dy_)) y = dy_;
  }
}

void BlockSprite::ease(double step) {
  // Half the distance per nominal frame; capped at the whole distance, so a
  // long frame lands on the target instead of swinging past it.
  double factor = std::min(step / 2, 1.0);
  double ex = (dx_ - x) * factor, ey = (dy_ - y) * factor;
  bool changed = false;
  // A move of half a pixel or less snaps to the target, since halving alone would creep on. At
  // step 1 a gap of 40 takes six moves and snaps on the seventh frame.
  if (std::abs(ex) > 0.5) {
    x += ex;
    changed = true;
  } else {
    x = dx_;
  }
  if (std::abs(ey) > 0.5) {
    y += ey;
    changed = true;
  } else {
    y = dy_;
  }
  if (changed) {
    animating_ = true;
    impact_ += 1;
  } else {
    animType_ = MOTION_FALL;
  }
}

void BlockSprite::setState(int state) {
  state_ = state;
  colorTransform = {};
  if (state == STATE_SELECTED) colorTransform.redOffset = colorTransform.greenOffset = colorTransform.blueOffset = 70;
}

int BlockSprite::getImpact() {
  if (animating_) return 0;
  int taken = int(impact_);
  impact_ = 0;
  return taken;
}

void BlockSprite::removed() {
  fadeOut_ = true;
  // A rock removed during its fade-in finishes that first, so the rate rises from 0.1 to 1 to let
  // the fade-out start soon.
  fadeValue_ = 1;
  // Makes the current position the target, so a rock caught in motion shrinks where it is.
  dx_ = x;
  dy_ = y;
  letsGlow(false);
}

void BlockSprite::letsGlow(bool on, double startOpacity) {
  updateGlow_ = on;
  if (on) {
    glow_->alpha = startOpacity;
    addChild(glow_);
    glowDir_ = 0.03;
  } else if (glow_->parent()) {
    removeChild(glow_.get());
  }
}

void BlockSprite::skipFadeIn() {
  alpha = 1;
  fadeIn_ = false;
}

} // namespace fallingblocks
