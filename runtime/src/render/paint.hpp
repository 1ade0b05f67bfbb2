#pragma once
// What a fill or a line is painted with: a colour, a gradient or a picture.
#include "qf/graphics.hpp"

#include <cairo.h>
#include <memory>

namespace qf {

class Paint {
public:
  static Paint solid(std::uint32_t rgb, double alpha);
  static Paint gradient(const Gradient& g);
  static Paint bitmap(std::shared_ptr<BitmapData> picture, const Matrix& m, bool repeat, bool smooth);

  // Makes this the source of `cr`; false when there is nothing to paint
  // (no gradient stops, a disposed picture).
  bool use(cairo_t* cr, bool smoothing) const;
  // Pictures may change under the paint after it was made.
  bool isPicture() const { return kind_ == Kind::Bitmap; }

private:
  enum class Kind { Solid, Gradient, Bitmap } kind_ = Kind::Solid;
  double red_ = 0, green_ = 0, blue_ = 0, alpha_ = 1;
  Gradient gradient_;
  std::shared_ptr<cairo_pattern_t> pattern_; // the gradient, unshrunk
  std::shared_ptr<BitmapData> picture_;
  cairo_matrix_t toPicture_{};
  bool repeat_ = true, smooth_ = false;
};

inline cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
inline Matrix fromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

} // namespace qf
