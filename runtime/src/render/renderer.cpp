#include "qf/internal/render.hpp"

#include "qf/filters.hpp"
#include "qf/internal/frame_changes.hpp"
#include "paint.hpp"
#include "pixels.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <limits>

namespace qf {
namespace {

// Filters work on the layer's words in place, between cairo's own drawing.
void applyFilters(const std::vector<std::shared_ptr<Filter>>& filters, cairo_surface_t* layer) {
  if (cairo_surface_status(layer) != CAIRO_STATUS_SUCCESS) return;
  cairo_surface_flush(layer);
  FilterPixels pixels{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(layer)),
                      cairo_image_surface_get_width(layer), cairo_image_surface_get_height(layer),
                      cairo_image_surface_get_stride(layer) / 4};
  for (const auto& f : filters)
    if (f) f->apply(pixels);
  cairo_surface_mark_dirty(layer);
}

bool usable(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty) && m.invertible();
}

// Stored alpha is unclamped (NaN counts as nothing drawn).
double drawnAlpha(const DisplayObject& o) { return o.alpha >= 1 ? 1 : o.alpha > 0 ? o.alpha : 0; }

double filterSpread(const std::vector<std::shared_ptr<Filter>>& filters) {
  double s = 0;
  for (const auto& f : filters)
    if (f) s += std::max(0.0, f->spread());
  return s;
}

Matrix deviceMatrix(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  return fromCairo(m);
}

// Device-space extents; unlike Rect it keeps zero-size boxes (hairlines, points).
struct Box {
  double l = std::numeric_limits<double>::infinity(), t = l, r = -l, b = -l;
  bool empty() const { return !(l <= r && t <= b); }
  void add(Point p) { l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y); }
  void add(const Box& o) {
    if (!o.empty()) l = std::min(l, o.l), t = std::min(t, o.t), r = std::max(r, o.r), b = std::max(b, o.b);
  }
  void grow(double d) { l -= d, t -= d, r += d, b += d; }
  void intersect(const Box& o) {
    l = std::max(l, o.l), t = std::max(t, o.t), r = std::min(r, o.r), b = std::min(b, o.b);
  }
  // Content bounds of {} mean nothing drawn.
  static Box of(const Matrix& m, const Rect& rect) {
    Box box;
    if (rect == Rect{}) return box;
    for (Point p : {Point{rect.x, rect.y}, Point{rect.right(), rect.y}, Point{rect.x, rect.bottom()},
                    Point{rect.right(), rect.bottom()}})
      box.add(m.apply(p));
    return box;
  }
};

Matrix scrolled(const DisplayObject& o, const Matrix& m) {
  return o.scrollRect ? m * Matrix::translation(-o.scrollRect->x, -o.scrollRect->y) : m;
}

// Where the object and everything below it may draw, for the device matrix `m` of its coordinates.
Box paintedBounds(const DisplayObject& o, const Matrix& m) {
  Matrix inner = scrolled(o, m);
  Box box = Box::of(inner, o.contentBounds());
  if (auto* c = o.asContainer())
    for (const auto& child : c->children()) {
      if (!child->visible || child->isMask() || drawnAlpha(*child) <= 0) continue;
      Matrix lm = child->localMatrix();
      if (!usable(lm)) continue;
      Box cb = paintedBounds(*child, inner * lm);
      if (!cb.empty()) cb.grow(filterSpread(child->filters));
      box.add(cb);
    }
  if (o.scrollRect) box.intersect(Box::of(inner, *o.scrollRect));
  return box;
}

Box deviceClip(cairo_t* cr) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  Box box;
  cairo_clip_extents(cr, &box.l, &box.t, &box.r, &box.b);
  cairo_restore(cr);
  return box;
}

// The whole of what `cr` draws into, in device space.
Box targetBounds(cairo_t* cr) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return deviceClip(cr);
  Box box;
  box.add(Point{0, 0});
  box.add(Point{double(cairo_image_surface_get_width(target)), double(cairo_image_surface_get_height(target))});
  return box;
}

// A filtered picture kept with its object, and what it was made from.
struct KeptLayer {
  std::uint64_t key = 0;
  cairo_surface_t* picture = nullptr;
  ~KeptLayer() {
    if (picture) cairo_surface_destroy(picture);
  }
  // A cleared picture of the size, the old one when it fits (no allocation per frame).
  cairo_surface_t* reuse(int w, int h) {
    if (picture && cairo_image_surface_get_width(picture) == w && cairo_image_surface_get_height(picture) == h) {
      cairo_t* c = cairo_create(picture);
      cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
      cairo_paint(c);
      cairo_destroy(c);
    } else {
      if (picture) cairo_surface_destroy(picture);
      picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    }
    key = 0;
    return cairo_surface_reference(picture);
  }
};

// What changes how an object's drawing reaches its parent.
struct Effects {
  double alpha = 1;
  const ColorTransform* ct = nullptr;
  const std::vector<std::shared_ptr<Filter>>* filters = nullptr;
  const DisplayObject* mask = nullptr;
  bool any() const { return alpha < 1 || ct || (filters && !filters->empty()) || mask; }
};

class Renderer {
public:
  // With `seen`, objects the change check saw drawing nowhere in `area`
  // (device pixels of the target, which are the window's) are left out.
  Renderer(bool smoothing, std::uint64_t frame, const FrameChanges* seen = nullptr, Box area = {})
      : smoothing_(smoothing), frame_(frame), seen_(seen), area_(area) {}

  // The root's own transform and opacity are left out, as when an object is drawn into a picture.
  void drawRoot(const DisplayObject& root, cairo_t* cr, const ColorTransform* ct) {
    Effects fx;
    if (ct && !ct->isIdentity()) fx.ct = ct;
    draw(root, cr, fx);
  }

private:
  void drawChild(const DisplayObject& o, cairo_t* cr) {
    if (!o.visible || o.isMask() || outsideArea(o)) return;
    double alpha = drawnAlpha(o);
    Matrix lm = o.localMatrix();
    if (alpha <= 0 || !usable(lm)) return;
    cairo_save(cr);
    cairo_matrix_t cm = toCairo(lm);
    cairo_transform(cr, &cm);
    const DisplayObject* mask = o.mask().get();
    bool maskInUse = std::find(masksInUse_.begin(), masksInUse_.end(), mask) != masksInUse_.end();
    draw(o, cr,
         {alpha, o.colorTransform.isIdentity() ? nullptr : &o.colorTransform, &o.filters, maskInUse ? nullptr : mask});
    cairo_restore(cr);
  }

  // Whether the change check saw the object and everything below it draw
  // nowhere in the area that counts (outside it, or nothing at all).
  bool outsideArea(const DisplayObject& o) const {
    const DisplayObject::FrameRecord* r = seen_ ? seen_->seen(o) : nullptr;
    if (!r) return false;
    return !(r->left <= r->right) || r->right - origin_.x <= area_.l || r->left - origin_.x >= area_.r ||
           r->bottom - origin_.y <= area_.t || r->top - origin_.y >= area_.b;
  }

  // Draws `o` into a picture of the target's pixels x0, y0 to x1, y1: what
  // counts there is the whole picture.
  void drawContentsInto(const DisplayObject& o, cairo_t* pictureCr, int x0, int y0, int x1, int y1) {
    Box area = area_;
    Point origin = origin_;
    area_ = {0, 0, double(x1 - x0), double(y1 - y0)};
    origin_ = {origin.x + x0, origin.y + y0};
    drawContents(o, pictureCr);
    area_ = area, origin_ = origin;
  }

  void draw(const DisplayObject& o, cairo_t* cr, const Effects& fx) {
    if (fx.any()) drawLayer(o, cr, fx);
    else drawContents(o, cr);
  }

  void drawContents(const DisplayObject& o, cairo_t* cr) {
    if (o.scrollRect) {
      const Rect& sr = *o.scrollRect;
      cairo_save(cr);
      cairo_translate(cr, -sr.x, -sr.y);
      cairo_new_path(cr);
      cairo_rectangle(cr, sr.x, sr.y, sr.width, sr.height);
      cairo_clip(cr);
    }
    RenderContext rc(cr);
    rc.smoothing = smoothing_;
    rc.frame = frame_;
    cairo_save(cr);
    o.renderContent(rc);
    cairo_restore(cr);
    if (auto* c = o.asContainer())
      for (const auto& child : c->children()) drawChild(*child, cr);
    if (o.scrollRect) cairo_restore(cr);
  }

  // Draws the object alone into a picture of the area it covers, adjusts
  // that picture, and composites it once. A filtered picture is kept with
  // the object and used again while nothing it depends on changed.
  void drawLayer(const DisplayObject& o, cairo_t* cr, const Effects& fx) {
    Matrix dev = deviceMatrix(cr);
    bool filtered = fx.filters && !fx.filters->empty();
    double spread = filtered ? filterSpread(*fx.filters) : 0;
    Box area = paintedBounds(o, dev);
    if (area.empty()) return;
    // One pixel more for antialiased edges and hairlines.
    area.grow(spread + 1);
    // A kept picture covers what the target may show, whatever is clipped
    // this time; the filters give the same pixels either way, since they
    // reach no farther than their spread.
    Box visible = filtered ? targetBounds(cr) : deviceClip(cr);
    visible.grow(spread);
    area.intersect(visible);
    Matrix maskDev;
    if (fx.mask) {
      maskDev = dev * o.concatenatedMatrix().inverted() * fx.mask->concatenatedMatrix();
      if (!usable(maskDev)) return;
      if (!filtered) area.intersect(paintedBounds(*fx.mask, maskDev));
    }
    int x0 = int(std::floor(area.l)), y0 = int(std::floor(area.t));
    int x1 = int(std::ceil(area.r)), y1 = int(std::ceil(area.b));
    if (area.empty() || x1 <= x0 || y1 <= y0) return;

    std::shared_ptr<KeptLayer> kept;
    std::uint64_t key = 0;
    if (filtered) {
      kept = std::static_pointer_cast<KeptLayer>(o.renderCache());
      if (!kept) o.renderCache() = kept = std::make_shared<KeptLayer>();
      Digest d;
      d.add(subtreeDigest(o)), d.add(dev), d.add(x0), d.add(y0), d.add(x1), d.add(y1), d.add(smoothing_);
      d.add(fx.ct != nullptr);
      if (fx.ct)
        for (double v : {fx.ct->redMultiplier, fx.ct->greenMultiplier, fx.ct->blueMultiplier, fx.ct->alphaMultiplier,
                         fx.ct->redOffset, fx.ct->greenOffset, fx.ct->blueOffset, fx.ct->alphaOffset})
          d.add(v);
      key = d.value();
    }
    cairo_surface_t* layer = nullptr;
    if (kept && kept->picture && kept->key == key) {
      layer = cairo_surface_reference(kept->picture);
    } else {
      layer = kept ? kept->reuse(x1 - x0, y1 - y0) : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
      cairo_t* lcr = cairo_create(layer);
      cairo_matrix_t lm = toCairo(Matrix::translation(-x0, -y0) * dev);
      cairo_set_matrix(lcr, &lm);
      drawContentsInto(o, lcr, x0, y0, x1, y1);
      cairo_destroy(lcr);
      if (fx.ct) pixels::transformColors(layer, 0, 0, x1 - x0, y1 - y0, *fx.ct, true);
      if (filtered) applyFilters(*fx.filters, layer);
      if (kept) kept->key = key;
    }

    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer, x0, y0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    if (fx.mask) {
      cairo_surface_t* mask = drawMask(*fx.mask, maskDev, x0, y0, x1 - x0, y1 - y0, fx.alpha);
      cairo_mask_surface(cr, mask, x0, y0);
      cairo_surface_destroy(mask);
    } else {
      cairo_paint_with_alpha(cr, fx.alpha);
    }
    cairo_restore(cr);
    cairo_surface_destroy(layer);
  }

  // The mask's drawing as coverage (its own opacity and effects do not
  // count), scaled by the masked object's alpha.
  cairo_surface_t* drawMask(const DisplayObject& mask, const Matrix& maskDev, int x0, int y0, int w, int h,
                            double alpha) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mcr = cairo_create(surface);
    cairo_matrix_t mm = toCairo(Matrix::translation(-x0, -y0) * maskDev);
    cairo_set_matrix(mcr, &mm);
    masksInUse_.push_back(&mask);
    drawContentsInto(mask, mcr, x0, y0, x0 + w, y0 + h);
    masksInUse_.pop_back();
    if (alpha < 1) {
      cairo_identity_matrix(mcr);
      cairo_set_operator(mcr, CAIRO_OPERATOR_DEST_IN);
      cairo_paint_with_alpha(mcr, alpha);
    }
    cairo_destroy(mcr);
    return surface;
  }

  bool smoothing_;
  std::uint64_t frame_;
  const FrameChanges* seen_;
  // What counts of the current target, in its device pixels, and where the
  // target's origin lies on the window (records are in window pixels).
  Box area_;
  Point origin_;
  // Masks being drawn; an object they contain draws unmasked rather than recursing.
  std::vector<const DisplayObject*> masksInUse_;
};

} // namespace

void renderTree(const DisplayObject& root, cairo_surface_t* target, const Matrix& base, const ColorTransform* ct,
                const Rect* clip, bool smoothing, std::uint64_t frame, const FrameChanges* seen) {
  if (!target || !usable(base)) return;
  cairo_t* cr = cairo_create(target);
  if (clip) {
    cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
    cairo_clip(cr);
  }
  Box area = deviceClip(cr);
  cairo_matrix_t m = toCairo(base);
  cairo_set_matrix(cr, &m);
  Renderer(smoothing, frame, seen, area).drawRoot(root, cr, ct);
  cairo_destroy(cr);
}

void renderTree(const DisplayObject& root, RenderContext& rc) {
  cairo_save(rc.cairo());
  Renderer(rc.smoothing, rc.frame).drawRoot(root, rc.cairo(), nullptr);
  cairo_restore(rc.cairo());
}

} // namespace qf
