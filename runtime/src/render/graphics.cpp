/*
 * Records drawing calls as a list of items, each a fill with its lines, and replays that list
 * through cairo for painting and hit tests. Line and curve calls reach Impl::segment, which adds
 * the same piece to the open fill and to the current stroke. Each new piece or fill calls changed,
 * which drops the cached bounds and raster and takes a fresh revision. Bounds are worked out again
 * when next asked for.
 */
#include "qf/graphics.hpp"

#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"
#include "paint.hpp"
#include "path.hpp"
#include "raster_cache.hpp"

#include <cmath>
#include <numbers>
#include <optional>

namespace qf {
namespace {

// Control-point distance of a quarter ellipse drawn as one cubic.
constexpr double kKappa = 0.5522847498307936;

// A thickness of 0 sets hairline, and width is then ignored when drawing.
struct LineStyle {
  double width;
  bool hairline;
  Paint paint;
  cairo_line_cap_t cap;
  cairo_line_join_t join;
  double miterLimit;
};

// Holds its own copy of the style, so a later lineStyle call leaves lines already drawn as they
// were.
struct Stroke {
  LineStyle style;
  Path path;
};

// One fill (or none) and the lines drawn while it was open; lines go over
// their fill, and later items over earlier ones.
struct Item {
  // Empty for lines drawn while no fill was open.
  std::optional<Paint> fill;
  Path fillPath;
  std::vector<Stroke> strokes;
};

cairo_line_cap_t capOf(CapsStyle c) {
  switch (c) {
  case CapsStyle::None: return CAIRO_LINE_CAP_BUTT;
  case CapsStyle::Square: return CAIRO_LINE_CAP_SQUARE;
  case CapsStyle::Round: break;
  }
  // Round, and a value outside the enumeration, end up here.
  return CAIRO_LINE_CAP_ROUND;
}

cairo_line_join_t joinOf(JointStyle j) {
  switch (j) {
  case JointStyle::Bevel: return CAIRO_LINE_JOIN_BEVEL;
  case JointStyle::Miter: return CAIRO_LINE_JOIN_MITER;
  case JointStyle::Round: break;
  }
  return CAIRO_LINE_JOIN_ROUND;
}

void setLine(cairo_t* cr, const LineStyle& s, double hairlineWidth) {
  cairo_set_line_width(cr, s.hairline ? hairlineWidth : s.width);
  cairo_set_line_cap(cr, s.cap);
  cairo_set_line_join(cr, s.join);
  cairo_set_miter_limit(cr, s.miterLimit);
}

// A context that is never drawn on, for hit tests of paths.
cairo_t* scratch() {
  // Made at the first hit test and kept until the program ends, so later tests need not create a
  // surface.
  static struct Scratch {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Scratch() {
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
    }
  } s;
  return s.cr;
}

} // namespace

struct Graphics::Impl {
  // First, together: what every frame's change check reads of every drawing.
  std::uint64_t revision = freshRevision();
  // Whether a fill shows a picture (which may change at any time).
  bool drawsPictures = false;
  // Caches of extent(true) and extent(false), empty until asked for and after each change.
  std::optional<Rect> ink, bounds;
  std::vector<Item> items;
  std::optional<LineStyle> line;
  bool filling = false;    // items.back() has an open fill
  bool lineOpen = false;   // items.back().strokes.back() takes new segments
  // subpathStart is where close puts the pen back.
  Point pen, subpathStart;
  RasterCache raster;

  void changed() {
    revision = freshRevision();
    bounds.reset();
    ink.reset();
    raster.reset();
  }

  // Bounds of the paths, lines grown by half their width, or (`ink`) by as
  // far as their joins and caps may reach.
  Rect extent(bool ink) const;
  void draw(cairo_t* cr, bool smoothing) const;

  Item& current() {
    // Lines may join the last item if its fill is still open or it has none. After endFill they
    // need a new item, so that they go over the finished fill and keep the drawing order.
    if (items.empty() || (!filling && items.back().fill)) {
      items.emplace_back();
      lineOpen = false;
    }
    return items.back();
  }

  Stroke* stroke() {
    // Without a line style no stroke is made, and segment feeds just the fill.
    if (!line) return nullptr;
    Item& it = current();
    if (!lineOpen) {
      it.strokes.push_back({*line, {}});
      // A new stroke starts at the pen, so a style change in mid-path carries on from the current
      // point.
      it.strokes.back().path.moveTo(pen);
      lineOpen = true;
    }
    return &it.strokes.back();
  }

  template <class F> void segment(F&& add) {
    // stroke() below cannot add an item while a fill is open, so both paths belong to the same
    // item.
    if (filling) add(items.back().fillPath);
    if (Stroke* s = stroke()) add(s->path);
    changed();
  }

  void startFill(Paint p) {
    // Asked before p is moved from. Once set, the flag stays until clear, even if later fills are
    // plain colours.
    drawsPictures |= p.isPicture();
    // A fill still open needs no endFill first: it stays in the list, and new segments go to this
    // one.
    items.push_back({std::move(p), {}, {}});
    items.back().fillPath.moveTo(pen);
    changed();
    filling = true;
    lineOpen = false;
  }

  void moveTo(Point p) {
    pen = subpathStart = p;
    if (filling) items.back().fillPath.moveTo(p);
    if (line && lineOpen) items.back().strokes.back().path.moveTo(p);
  }

  void lineTo(Point p) {
    segment([p](Path& path) { path.lineTo(p); });
    // Moved after the segment, because a stroke opened there starts at the old pen.
    pen = p;
  }

  void cubicTo(Point c1, Point c2, Point p) {
    segment([&](Path& path) { path.cubicTo(c1, c2, p); });
    pen = p;
  }

  void close() {
    segment([](Path& path) { path.close(); });
    // Starts a new subpath at the closed one's first point, where further lines then begin.
    moveTo(subpathStart);
  }

  // A quarter of the ellipse around (cx, cy) from angle t0 (radians, clockwise on screen).
  void quarter(double cx, double cy, double rx, double ry, double t0) {
    double t1 = t0 + M_PI / 2;
    auto at = [&](double t) { return Point{cx + rx * std::cos(t), cy + ry * std::sin(t)}; };
    auto dir = [&](double t) { return Point{-rx * std::sin(t), ry * std::cos(t)}; };
    Point p0 = at(t0), p1 = at(t1), d0 = dir(t0), d1 = dir(t1);
    // The curve starts at the pen, so callers must have brought it to the angle t0. Control points
    // lie along the end tangents: for radius 10 around the origin from angle 0, the curve runs
    // from (10, 0) to (0, 10) with controls near (10, 5.52) and (5.52, 10).
    cubicTo({p0.x + kKappa * d0.x, p0.y + kKappa * d0.y}, {p1.x - kKappa * d1.x, p1.y - kKappa * d1.y}, p1);
  }
};

Graphics::Graphics() : impl_(std::make_unique<Impl>()) {}
Graphics::~Graphics() = default;
Graphics::Graphics(const Graphics& o) : impl_(std::make_unique<Impl>(*o.impl_)) {}
Graphics& Graphics::operator=(const Graphics& o) {
  if (this != &o) {
    *impl_ = *o.impl_;
    // The assignment copied the other drawing's revision too; a fresh one marks this drawing as
    // changed.
    impl_->changed();
  }
  return *this;
}

Matrix Graphics::gradientBox(double width, double height, double radians, double tx, double ty) {
  double cs = std::cos(radians), sn = std::sin(radians);
  return {cs * width / 1638.4, sn * width / 1638.4, -sn * height / 1638.4, cs * height / 1638.4, tx + width / 2,
          ty + height / 2};
}

Gradient verticalGradient(std::uint32_t top, std::uint32_t bottom, double x, double y, double width, double height,
                          double topAlpha, double bottomAlpha) {
  Gradient g;
  g.stops = {{top, topAlpha, 0}, {bottom, bottomAlpha, 255}};
  g.matrix = Graphics::gradientBox(width, height, std::numbers::pi / 2, x, y);
  return g;
}

// The line style and pen position go as well, and the new Impl brings a fresh revision.
void Graphics::clear() { *impl_ = Impl{}; }

// A picture's pixels can change without any call on this drawing, so its own revision cannot vouch
// for them.
std::uint64_t Graphics::revision() const { return impl_->drawsPictures ? volatileRevision() : impl_->revision; }

void Graphics::beginFill(std::uint32_t rgb, double alpha) { impl_->startFill(Paint::solid(rgb, alpha)); }

void Graphics::beginGradientFill(const Gradient& g) { impl_->startFill(Paint::gradient(g)); }

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, Matrix m, bool repeat, bool smooth) {
  impl_->startFill(Paint::bitmap(std::move(bitmap), m, repeat, smooth));
}

void Graphics::endFill() {
  impl_->filling = false;
  // The next line must open a stroke in a new item, not extend one under this fill.
  impl_->lineOpen = false;
}

void Graphics::lineStyle(double thickness, std::uint32_t rgb, double alpha, CapsStyle caps, JointStyle joints,
                         double miterLimit) {
  impl_->lineOpen = false;
  // Written this way round so that NaN turns lines off too, as a negative thickness does.
  if (!(thickness >= 0)) {
    impl_->line.reset();
    return;
  }
  // Thickness 0 becomes a hairline, and 300 is held to 255.
  impl_->line = LineStyle{std::min(thickness, 255.0), thickness == 0, Paint::solid(rgb, alpha), capOf(caps),
                          joinOf(joints), std::clamp(miterLimit, 1.0, 255.0)};
}

void Graphics::lineGradientStyle(const Gradient& g) {
  // Changes the paint of a style already set, so it does nothing while lines are off.
  if (!impl_->line) return;
  impl_->line->paint = Paint::gradient(g);
  impl_->lineOpen = false;
}

void Graphics::moveTo(double x, double y) { impl_->moveTo({x, y}); }
void Graphics::lineTo(double x, double y) { impl_->lineTo({x, y}); }

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
  Point p0 = impl_->pen;
  // Raises the quadratic curve to the equal cubic, each control two thirds of the way from an end
  // to the given one: from (0, 0) by (30, 0) to (30, 30) the controls are (20, 0) and (30, 10).
  impl_->cubicTo({p0.x + 2.0 / 3 * (cx - p0.x), p0.y + 2.0 / 3 * (cy - p0.y)},
                 {ax + 2.0 / 3 * (cx - ax), ay + 2.0 / 3 * (cy - ay)}, {ax, ay});
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
  impl_->cubicTo({c1x, c1y}, {c2x, c2y}, {ax, ay});
}

void Graphics::drawRect(double x, double y, double w, double h) {
  impl_->moveTo({x, y});
  impl_->lineTo({x + w, y});
  impl_->lineTo({x + w, y + h});
  impl_->lineTo({x, y + h});
  impl_->close();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH) {
  // A negative ellipseH stands for the same value as ellipseW.
  if (ellipseH < 0) ellipseH = ellipseW;
  // Negative sizes are turned round first, since the radii are capped by half of each.
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  // With w 10 and ellipseW 30, rx is 5 and not 15, so opposite corners meet without crossing.
  double rx = std::min(ellipseW / 2, w / 2), ry = std::min(ellipseH / 2, h / 2);
  if (!(rx > 0 && ry > 0)) return drawRect(x, y, w, h);
  Impl& g = *impl_;
  g.moveTo({x + rx, y});
  g.lineTo({x + w - rx, y});
  // Each quarter begins where the edge before it ended; this one starts at the top of the
  // right-hand corner.
  g.quarter(x + w - rx, y + ry, rx, ry, -M_PI / 2);
  g.lineTo({x + w, y + h - ry});
  g.quarter(x + w - rx, y + h - ry, rx, ry, 0);
  g.lineTo({x + rx, y + h});
  g.quarter(x + rx, y + h - ry, rx, ry, M_PI / 2);
  g.lineTo({x, y + ry});
  g.quarter(x + rx, y + ry, rx, ry, M_PI);
  g.close();
}

void Graphics::drawCircle(double x, double y, double radius) {
  drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
  double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  impl_->moveTo({cx + rx, cy});
  // Four quarters, starting at the rightmost point that moveTo has just set.
  for (int q = 0; q < 4; ++q) impl_->quarter(cx, cy, rx, ry, q * M_PI / 2);
  impl_->close();
}

void Graphics::drawPolygon(const std::vector<Point>& points) {
  // A single point draws nothing; two give a line there and back.
  if (points.size() < 2) return;
  impl_->moveTo(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) impl_->lineTo(points[i]);
  impl_->close();
}

bool Graphics::empty() const {
  for (const Item& it : impl_->items) {
    if (it.fill && it.fillPath.drawn()) return false;
    for (const Stroke& st : it.strokes)
      if (st.path.drawn()) return false;
  }
  return true;
}

Rect Graphics::Impl::extent(bool ink) const {
  // Lines and single points count too, so zero-size boxes extend the union.
  double l = 0, t = 0, r = 0, b = 0;
  bool any = false;
  auto add = [&](Rect e, double grow) {
    double el = e.x - grow, et = e.y - grow, er = e.right() + grow, eb = e.bottom() + grow;
    // The first box is taken as it is, so the union does not wrongly take in the origin.
    if (!any) l = el, t = et, r = er, b = eb;
    else l = std::min(l, el), t = std::min(t, et), r = std::max(r, er), b = std::max(b, eb);
    any = true;
  };
  for (const Item& it : items) {
    if (it.fill && it.fillPath.drawn()) add(it.fillPath.bounds(), 0);
    for (const Stroke& st : it.strokes) {
      if (!st.path.drawn()) continue;
      // A hairline's width is in device pixels, which has no fixed size here, so it adds nothing;
      // a line of width 4 adds 2.
      double reach = st.style.hairline ? 0 : st.style.width / 2;
      if (ink && st.style.join == CAIRO_LINE_JOIN_MITER) reach *= st.style.miterLimit;
      if (ink && st.style.cap == CAIRO_LINE_CAP_SQUARE) reach *= std::max(M_SQRT2, st.style.miterLimit);
      add(st.path.bounds(), reach);
    }
  }
  return any ? Rect{l, t, r - l, b - t} : Rect{};
}

Rect Graphics::bounds() const {
  // changed() empties the cache, so a value found here still fits the items.
  if (!impl_->bounds) impl_->bounds = impl_->extent(false);
  return *impl_->bounds;
}

Rect Graphics::inkBounds() const {
  if (!impl_->ink) impl_->ink = impl_->extent(true);
  return *impl_->ink;
}

bool Graphics::hitTest(Point p) const {
  Rect b = bounds();
  // A quick way out before paths are built. Points on the edges count, so the flat box of a level
  // hairline can still be hit.
  if (!(p.x >= b.x && p.x <= b.right() && p.y >= b.y && p.y <= b.bottom())) return false;
  cairo_t* cr = scratch();
  for (const Item& it : impl_->items) {
    if (it.fill && it.fillPath.drawn()) {
      it.fillPath.appendTo(cr);
      // The same rule as in draw, so a hole made by one shape inside another in the same fill is
      // not hit either.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      if (cairo_in_fill(cr, p.x, p.y)) return true;
    }
    for (const Stroke& s : it.strokes) {
      if (!s.path.drawn()) continue;
      s.path.appendTo(cr);
      // Hairlines are tested as one local unit wide, since the scale on screen is not known here.
      setLine(cr, s.style, 1);
      if (cairo_in_stroke(cr, p.x, p.y)) return true;
    }
  }
  return false;
}

void Graphics::Impl::draw(cairo_t* cr, bool smoothing) const {
  for (const Item& it : items) {
    // The item's lines are still drawn when its fill is skipped.
    if (it.fill && it.fillPath.drawn() && it.fill->use(cr, smoothing)) {
      it.fillPath.appendTo(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
    }
    for (const Stroke& s : it.strokes) {
      if (!s.path.drawn() || !s.style.paint.use(cr, smoothing)) continue;
      s.path.appendTo(cr);
      if (s.style.hairline) {
        // Hairlines stay one pixel wide at any scale.
        cairo_save(cr);
        // Cairo already holds the path in device coordinates, so resetting the matrix changes the
        // pen's width and leaves the shape in place. Save and restore do not affect the path.
        cairo_identity_matrix(cr);
        setLine(cr, s.style, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
      } else {
        setLine(cr, s.style, 0);
        cairo_stroke(cr);
      }
    }
  }
}

void Graphics::render(RenderContext& rc) const {
  // impl_ is a pointer, so this const method can still fill the caches and renew the revision.
  Impl& g = *impl_;
  if (!g.ink) g.ink = g.extent(true);
  if (*g.ink == Rect{}) return;
  bool smoothing = rc.smoothing;
  auto draw = [&g, smoothing](cairo_t* to) { g.draw(to, smoothing); };
  // Pictures under a bitmap fill may change at any time, so those drawings are never kept.
  if (g.drawsPictures) return RasterCache::paintDirectly(rc.cairo(), draw);
  // The cache is given the ink box and not bounds(), because mitred joins and square caps can
  // reach past half the line width.
  g.raster.paint(rc, *g.ink, draw);
  // Drawn from a picture made at another scale or rotation: painted again
  // at the next frame, exactly if it holds still by then.
  if (g.raster.resampled()) g.revision = freshRevision();
}

} // namespace qf
