#pragma once
// A vector drawing rasterised once for a device transform and then blitted
// while the transform changes only by whole pixels: the same frame draws in
// a fraction of the time, and since a picture is always made at the
// drawing's own subpixel phase, the bytes never depend on what was cached.
#include "qf/geometry.hpp"

#include <cairo.h>
#include <functional>
#include <memory>

namespace qf {

class RasterCache {
public:
  // Paints `draw` (drawing in the current user space of `cr`) through the
  // cache; false, with nothing drawn, when the drawing cannot be cached
  // there (another operator, a picture too large).
  bool paint(cairo_t* cr, const Rect& inkBounds, bool smoothing, const std::function<void(cairo_t*)>& draw);
  void reset() { picture_.reset(); }

private:
  struct Key {
    double xx, yx, xy, yy, fracX, fracY;
    bool smoothing;
    cairo_antialias_t antialias;
    double tolerance;
    bool operator==(const Key&) const = default;
  };
  std::shared_ptr<cairo_surface_t> picture_;
  Key key_{};
  // Picture origin relative to the whole-pixel part of the translation.
  int offsetX_ = 0, offsetY_ = 0;
};

} // namespace qf
