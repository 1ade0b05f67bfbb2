/*
 * Draws a shared BitmapData at the local origin, optionally moved to whole device pixels. Without
 * a picture the bounds are empty and nothing is drawn.
 */
#include "qf/bitmap.hpp"

#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"

#include <cairo.h>
#include <cmath>

namespace qf {
namespace {

bool nearOne(double v) { return std::abs(v - 1) < 0.001; }

} // namespace

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, PixelSnapping snapping, bool smoothing)
    : bitmapData(std::move(data)), pixelSnapping(snapping), smoothing(smoothing) {}

Rect Bitmap::contentBounds() const { return bitmapData ? bitmapData->rect() : Rect{}; }

std::uint64_t Bitmap::contentRevision() const {
  // What is drawn depends on which picture, its pixels and how it is sampled.
  return digestOf(bitmapData ? bitmapData->revision() : 0, smoothing, pixelSnapping);
}

bool Bitmap::hitTestContent(Point local) const { return contentBounds().contains(local); }

void Bitmap::renderContent(RenderContext& rc) const {
  if (!bitmapData || !surfaceOf(*bitmapData)) return;
  cairo_t* cr = rc.cairo();
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // A turned, skewed or mirrored picture does not count: in Auto, a scale of 1.0004 snaps and 1.01
  // does not.
  bool unscaled = nearOne(m.xx) && nearOne(m.yy) && m.xy == 0 && m.yx == 0;
  bool snap = pixelSnapping == PixelSnapping::Always || (pixelSnapping == PixelSnapping::Auto && unscaled);
  if (snap) {
    cairo_matrix_t snapped = m;
    // With Always, a scaled picture keeps its scale and has just its origin rounded.
    if (unscaled) snapped.xx = snapped.yy = 1;
    snapped.x0 = std::round(m.x0), snapped.y0 = std::round(m.y0);
    cairo_set_matrix(cr, &snapped);
  }
  // Cairo fixes a source to the matrix in force when it is set, so the snapped matrix must be in
  // place before this.
  cairo_set_source_surface(cr, surfaceOf(*bitmapData), 0, 0);
  cairo_pattern_t* pat = cairo_get_source(cr);
  // Padding keeps the edges crisp when the picture is scaled and smoothed.
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pat, smoothing && rc.smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, bitmapData->width(), bitmapData->height());
  cairo_fill(cr);
  // The caller's matrix goes back, so the rounding does not leak into what is drawn next.
  if (snap) cairo_set_matrix(cr, &m);
}

} // namespace qf
