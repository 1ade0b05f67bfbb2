/*
 * Records moves, lines and curves as one flat array of cairo path elements, each a header followed
 * by its points, which appendTo hands to cairo as it stands. The recording methods go through add,
 * which notes where the newest header lies so that moveTo can overwrite a move nothing was drawn
 * from. bounds walks the same array header by header, carrying the current point along, and
 * measures curves with turningPoints and cubicAt.
 */
#include "path.hpp"

#include <cmath>
#include <limits>

namespace qf {
namespace {

struct Extents {
  // Starts inside out, so the first point sets all four sides and l > r still means that none was
  // added.
  double l = std::numeric_limits<double>::infinity(), t = l, r = -l, b = -l;
  void add(Point p) { l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y); }
  Rect rect() const { return l > r ? Rect{} : Rect{l, t, r - l, b - t}; }
};

double cubicAt(double p0, double p1, double p2, double p3, double t) {
  double u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// Parameters in (0, 1) where one coordinate of a cubic turns.
int turningPoints(double p0, double p1, double p2, double p3, double out[2]) {
  // Derivative / 3: a t^2 + b t + c.
  double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
  int n = 0;
  auto keep = [&](double t) {
    if (t > 0 && t < 1) out[n++] = t;
  };
  // Without a cubic term the formula below would divide by about zero. Values 0, 1, 1, 0 give a =
  // 0, b = -2, c = 1 and turn at t = 0.5.
  if (std::abs(a) < 1e-12) {
    if (std::abs(b) > 1e-12) keep(-c / b);
    return n;
  }
  double disc = b * b - 4 * a * c;
  if (disc < 0) return 0;
  double sq = std::sqrt(disc);
  keep((-b + sq) / (2 * a));
  keep((-b - sq) / (2 * a));
  return n;
}

} // namespace

void Path::add(cairo_path_data_type_t type, std::initializer_list<Point> points) {
  last_ = data_.size();
  cairo_path_data_t header;
  header.header.type = type;
  // The length counts the header itself, so adding it to an index reaches the next header.
  header.header.length = int(points.size()) + 1;
  data_.push_back(header);
  for (Point p : points) {
    cairo_path_data_t d;
    d.point.x = p.x, d.point.y = p.y;
    data_.push_back(d);
  }
}

void Path::moveTo(Point p) {
  // Successive moves only keep the last.
  if (!data_.empty() && data_[last_].header.type == CAIRO_PATH_MOVE_TO) {
    data_.back().point.x = p.x, data_.back().point.y = p.y;
    return;
  }
  add(CAIRO_PATH_MOVE_TO, {p});
}

void Path::lineTo(Point p) {
  add(CAIRO_PATH_LINE_TO, {p});
  drawn_ = true;
}

void Path::cubicTo(Point c1, Point c2, Point p) {
  add(CAIRO_PATH_CURVE_TO, {c1, c2, p});
  drawn_ = true;
}

void Path::close() { add(CAIRO_PATH_CLOSE_PATH, {}); }

Rect Path::bounds() const {
  Extents e;
  Point current, start;
  for (std::size_t i = 0; i < data_.size(); i += data_[i].header.length) {
    const cairo_path_data_t* d = &data_[i];
    auto pt = [d](int k) { return Point{d[k].point.x, d[k].point.y}; };
    switch (d->header.type) {
    // A move adds nothing to the bounds until a segment starts from its point.
    case CAIRO_PATH_MOVE_TO: current = start = pt(1); break;
    case CAIRO_PATH_LINE_TO:
      e.add(current), e.add(pt(1));
      current = pt(1);
      break;
    case CAIRO_PATH_CURVE_TO: {
      Point p0 = current, p1 = pt(1), p2 = pt(2), p3 = pt(3);
      e.add(p0), e.add(p3);
      double ts[2];
      for (int axis = 0; axis < 2; ++axis) {
        auto co = [axis](Point p) { return axis ? p.y : p.x; };
        int n = turningPoints(co(p0), co(p1), co(p2), co(p3), ts);
        for (int k = 0; k < n; ++k)
          e.add({cubicAt(p0.x, p1.x, p2.x, p3.x, ts[k]), cubicAt(p0.y, p1.y, p2.y, p3.y, ts[k])});
      }
      current = p3;
      break;
    }
    // The next segment may start here without a move, so the current point returns to the
    // subpath's start.
    case CAIRO_PATH_CLOSE_PATH: current = start; break;
    }
  }
  return e.rect();
}

void Path::appendTo(cairo_t* cr) const {
  // Done before the empty check, so that an empty path also clears what `cr` held.
  cairo_new_path(cr);
  if (data_.empty()) return;
  cairo_path_t path{CAIRO_STATUS_SUCCESS, const_cast<cairo_path_data_t*>(data_.data()), int(data_.size())};
  cairo_append_path(cr, &path);
}

} // namespace qf
