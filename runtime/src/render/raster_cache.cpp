#include "raster_cache.hpp"

#include <cmath>

namespace qf {
namespace {

// Larger drawings are drawn directly rather than kept as pictures.
constexpr double kMaxPixels = 2048.0 * 2048.0;

} // namespace

bool RasterCache::paint(cairo_t* cr, const Rect& inkBounds, bool smoothing,
                        const std::function<void(cairo_t*)>& draw) {
  if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  double wholeX = std::floor(m.x0), wholeY = std::floor(m.y0);
  Key key{m.xx, m.yx, m.xy, m.yy, m.x0 - wholeX, m.y0 - wholeY, smoothing, cairo_get_antialias(cr),
          cairo_get_tolerance(cr)};
  if (!picture_ || !(key == key_)) {
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (Point p : {Point{inkBounds.x, inkBounds.y}, Point{inkBounds.right(), inkBounds.y},
                    Point{inkBounds.x, inkBounds.bottom()}, Point{inkBounds.right(), inkBounds.bottom()}}) {
      double x = m.xx * p.x + m.xy * p.y + m.x0, y = m.yx * p.x + m.yy * p.y + m.y0;
      l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
    }
    // A pixel more on every side for antialiased edges.
    double x0 = std::floor(l) - 1, y0 = std::floor(t) - 1, x1 = std::ceil(r) + 1, y1 = std::ceil(b) + 1;
    if (!((x1 - x0) * (y1 - y0) <= kMaxPixels)) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(x1 - x0), int(y1 - y0));
    cairo_t* pcr = cairo_create(surface);
    cairo_set_antialias(pcr, key.antialias);
    cairo_set_tolerance(pcr, key.tolerance);
    cairo_matrix_t pm = m;
    pm.x0 -= x0, pm.y0 -= y0;
    cairo_set_matrix(pcr, &pm);
    draw(pcr);
    cairo_destroy(pcr);
    cairo_surface_flush(surface);
    picture_.reset(surface, cairo_surface_destroy);
    key_ = key;
    offsetX_ = int(x0 - wholeX), offsetY_ = int(y0 - wholeY);
  }
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, picture_.get(), wholeX + offsetX_, wholeY + offsetY_);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  return true;
}

} // namespace qf
