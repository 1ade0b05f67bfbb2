/*
 * Draws a picture cut by its margins into a 3 by 3 grid: corners keep their size, edge slices
 * stretch along one axis and the centre along both. The constructor fits the margins inside the
 * picture and setSize keeps the frame at least as large as their sum. renderContent relies on
 * both, so that its slice edges come out in ascending order.
 */
#include "qf/nine_slice.hpp"

#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace qf {

NineSlice::NineSlice(std::shared_ptr<BitmapData> picture, int left, int top, int right, int bottom, bool smoothing)
    : smoothing(smoothing), picture_(std::move(picture)) {
  int w = picture_ ? picture_->width() : 0, h = picture_ ? picture_->height() : 0;
  left_ = std::clamp(left, 0, w);
  // The left margin is served first and the right gets what remains: in a picture 10 wide, 8 and 5
  // become 8 and 2.
  right_ = std::clamp(right, 0, w - left_);
  top_ = std::clamp(top, 0, h);
  bottom_ = std::clamp(bottom, 0, h - top_);
  setSize(w, h);
}

void NineSlice::setSize(double width, double height) {
  // Whole pixels keep the slices' shared edges free of antialiasing seams.
  frameWidth_ = std::max(std::isfinite(width) ? std::round(width) : 0.0, double(left_ + right_));
  frameHeight_ = std::max(std::isfinite(height) ? std::round(height) : 0.0, double(top_ + bottom_));
}

std::uint64_t NineSlice::contentRevision() const {
  return digestOf(picture_ ? picture_->revision() : 0, frameWidth_, frameHeight_, smoothing);
}

void NineSlice::renderContent(RenderContext& rc) const {
  if (!picture_ || !surfaceOf(*picture_)) return;
  const double pw = picture_->width(), ph = picture_->height();
  // Slice edges in the picture and in the frame.
  const double srcX[4] = {0, double(left_), pw - right_, pw}, srcY[4] = {0, double(top_), ph - bottom_, ph};
  const double dstX[4] = {0, double(left_), frameWidth_ - right_, frameWidth_};
  const double dstY[4] = {0, double(top_), frameHeight_ - bottom_, frameHeight_};

  cairo_t* cr = rc.cairo();
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(surfaceOf(*picture_));
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pat, smoothing && rc.smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      double sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
      double dw = dstX[col + 1] - dstX[col], dh = dstY[row + 1] - dstY[row];
      // Empty slices have nothing to show, and skipping them also keeps the divisions below from a
      // zero dw or dh.
      if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
      double sx = sw / dw, sy = sh / dh;
      // Maps frame to picture, the direction cairo wants: a slice 10..22 shown at 10..34 has sx
      // 0.5 and offset 5, so x 34 reads 22.
      cairo_matrix_t toPicture{sx, 0, 0, sy, srcX[col] - dstX[col] * sx, srcY[row] - dstY[row] * sy};
      cairo_pattern_set_matrix(pat, &toPicture);
      cairo_set_source(cr, pat);
      cairo_new_path(cr);
      cairo_rectangle(cr, dstX[col], dstY[row], dw, dh);
      cairo_fill(cr);
    }
  cairo_pattern_destroy(pat);
}

} // namespace qf
