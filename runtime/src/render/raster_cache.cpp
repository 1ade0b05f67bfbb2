#include "raster_cache.hpp"

#include "qf/internal/render.hpp"
#include "qf/internal/test_hooks.hpp"

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

// After this many paints in a row that found the drawing changed, it is
// drawn from its picture resampled.
constexpr int kTurningPaints = 2;
// How far a picture may be stretched when resampled: its own scale give or
// take a little (a fifth smaller, a tenth larger, where blur would show).
constexpr double kMinStretch = 0.8, kMaxStretch = 1.1;
// Pictures are made a little larger than asked (by a pixel's wobble at
// least, then to a whole grain), so that a drawing whose size changes with
// its subpixel phase keeps its memory.
constexpr int kGrain = 16, kWobble = 2;

unsigned long pictures = 0, drawings = 0;

int roundedUp(int n) { return (n + kWobble + kGrain - 1) / kGrain * kGrain; }

struct Box {
  double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
};

// Where `bounds` lies on the device under `m`.
Box deviceBox(const cairo_matrix_t& m, const Rect& bounds) {
  Box box;
  for (Point p : {Point{bounds.x, bounds.y}, Point{bounds.right(), bounds.y}, Point{bounds.x, bounds.bottom()},
                  Point{bounds.right(), bounds.bottom()}}) {
    double x = m.xx * p.x + m.xy * p.y + m.x0, y = m.yx * p.x + m.yy * p.y + m.y0;
    box.l = std::min(box.l, x), box.t = std::min(box.t, y), box.r = std::max(box.r, x), box.b = std::max(box.b, y);
  }
  return box;
}

// The one rule by which vector drawings meet the pixel grid.
void onWholePixels(cairo_matrix_t& m) { m.x0 = std::round(m.x0), m.y0 = std::round(m.y0); }

} // namespace

unsigned long test_hooks::rasterPictures() { return pictures; }
unsigned long test_hooks::rasterDrawings() { return drawings; }

RasterCache::~RasterCache() {
  if (picture_.surface) cairo_surface_destroy(picture_.surface);
}

cairo_surface_t* RasterCache::pictureFor(int w, int h) {
  cairo_surface_t*& surface = picture_.surface;
  if (surface) {
    int haveW = cairo_image_surface_get_width(surface), haveH = cairo_image_surface_get_height(surface);
    bool fits = haveW >= w && haveH >= h && haveW <= roundedUp(w) + kGrain && haveH <= roundedUp(h) + kGrain;
    // A picture on a shelf may be shown by others: never drawn over.
    bool ours = cairo_surface_get_reference_count(surface) == 1;
    if (fits && ours) {
      cairo_t* clear = cairo_create(surface);
      // All of it, so that a picture drawn turned brings nothing of an older one.
      cairo_set_operator(clear, CAIRO_OPERATOR_CLEAR);
      cairo_paint(clear);
      cairo_destroy(clear);
      return surface;
    }
    cairo_surface_destroy(surface);
  }
  ++pictures;
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, roundedUp(w), roundedUp(h));
  return surface;
}

RasterCache::Way RasterCache::chooseWay(const Key& key, const cairo_matrix_t& m) {
  bool unchanged = painted_ && !changedSincePaint_ && key == lastKey_;
  painted_ = true, changedSincePaint_ = false, lastKey_ = key;
  if (valid_ && key == key_) {
    changingPaints_ = 0;
    return Way::Picture;
  }
  changingPaints_ = unchanged ? 0 : changingPaints_ + 1;
  if (changingPaints_ < kTurningPaints || !valid_ || key.smoothing != key_.smoothing ||
      key.antialias != key_.antialias || key.tolerance != key_.tolerance)
    return Way::Picture;
  // How the picture's pixels would be stretched: within bounds, resampling
  // costs a blit, and its softness goes unseen while the art moves.
  cairo_matrix_t made = picture_.matrix, relative;
  made.x0 = made.y0 = 0;
  if (cairo_matrix_invert(&made) != CAIRO_STATUS_SUCCESS) return Way::Picture;
  cairo_matrix_t now = m;
  now.x0 = now.y0 = 0;
  cairo_matrix_multiply(&relative, &made, &now);
  for (double stretch : {std::hypot(relative.xx, relative.yx), std::hypot(relative.xy, relative.yy)})
    if (!(stretch >= kMinStretch && stretch <= kMaxStretch)) return Way::Picture;
  return Way::Resampled;
}

bool RasterCache::rasterise(const Key& key, const cairo_matrix_t& m, const Rect& inkBounds,
                            const std::function<void(cairo_t*)>& draw, PictureShelf* shelf) {
  if (const Picture* kept = shelf ? shelf->find(key) : nullptr) {
    cairo_surface_reference(kept->surface);
    if (picture_.surface) cairo_surface_destroy(picture_.surface);
    picture_ = *kept;
    valid_ = true;
    key_ = key;
    return true;
  }
  Box box = deviceBox(m, inkBounds);
  // A pixel more on every side for antialiased edges.
  double x0 = std::floor(box.l) - 1, y0 = std::floor(box.t) - 1, x1 = std::ceil(box.r) + 1, y1 = std::ceil(box.b) + 1;
  if (!((x1 - x0) * (y1 - y0) <= maxPixels_)) return false;
  picture_.width = int(x1 - x0), picture_.height = int(y1 - y0);
  cairo_t* pcr = cairo_create(pictureFor(picture_.width, picture_.height));
  cairo_set_antialias(pcr, key.antialias);
  cairo_set_tolerance(pcr, key.tolerance);
  picture_.matrix = m;
  picture_.matrix.x0 -= x0, picture_.matrix.y0 -= y0;
  cairo_set_matrix(pcr, &picture_.matrix);
  draw(pcr);
  ++drawings;
  cairo_destroy(pcr);
  cairo_surface_flush(picture_.surface);
  valid_ = true;
  key_ = key;
  // Relative to the translation (whole pixels), and so the same for every
  // object at this key, wherever it stands.
  picture_.offsetX = int(x0 - m.x0), picture_.offsetY = int(y0 - m.y0);
  if (shelf) shelf->keep(key, picture_);
  return true;
}

void RasterCache::paintDirectly(cairo_t* cr, const std::function<void(cairo_t*)>& draw) {
  cairo_save(cr);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  onWholePixels(m);
  cairo_set_matrix(cr, &m);
  draw(cr);
  cairo_restore(cr);
}

void RasterCache::paint(const RenderContext& rc, const Rect& inkBounds, const std::function<void(cairo_t*)>& draw,
                        PictureShelf* shelf) {
  cairo_t* cr = rc.cairo();
  if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) {
    lastWay_ = Way::Directly;
    return paintDirectly(cr, draw);
  }
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  onWholePixels(m);
  Key key{m.xx, m.yx, m.xy, m.yy, rc.smoothing, cairo_get_antialias(cr), cairo_get_tolerance(cr)};
  // Another paint of the frame (the whole window drawn to check the part
  // that changed, say) draws as the first did, and is no change.
  bool again = rc.frame != 0 && rc.frame == lastFrame_ && painted_ && !changedSincePaint_ && key == lastKey_;
  Way way = again ? lastWay_ : chooseWay(key, m);
  lastFrame_ = rc.frame;
  if (way == Way::Picture && !(valid_ && key == key_) && !rasterise(key, m, inkBounds, draw, shelf))
    way = Way::Directly;
  lastWay_ = way;
  if (way == Way::Directly) return paintDirectly(cr, draw);
  cairo_save(cr);
  if (way == Way::Resampled) {
    // The picture's user space laid over the current one, smoothed unless
    // pictures may not be (bilinear: within its stretch, as good as finer
    // filters and at half their cost).
    cairo_set_matrix(cr, &m);
    cairo_pattern_t* source = cairo_pattern_create_for_surface(picture_.surface);
    cairo_pattern_set_matrix(source, &picture_.matrix);
    cairo_pattern_set_filter(source, key.smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_FAST);
    cairo_set_source(cr, source);
    cairo_pattern_destroy(source);
    // Painted whole (the picture is clear beyond its drawing), kept to the
    // whole pixels its bounds cover, which frames take as changed (smoothing
    // spills a pixel past its edges): filling the turned bounds instead
    // costs several times as much.
    Box box = deviceBox(m, inkBounds);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, std::floor(box.l), std::floor(box.t), std::ceil(box.r) - std::floor(box.l),
                    std::ceil(box.b) - std::floor(box.t));
    cairo_clip(cr);
    cairo_paint(cr);
  } else {
    cairo_identity_matrix(cr);
    double x = m.x0 + picture_.offsetX, y = m.y0 + picture_.offsetY;
    cairo_set_source_surface(cr, picture_.surface, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, picture_.width, picture_.height);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

} // namespace qf
