#pragma once
// A recorded path kept as cairo path data, so drawing and hit testing
// append it in one call instead of replaying commands.
#include "qf/geometry.hpp"

#include <cairo.h>
#include <vector>

namespace qf {

class Path {
public:
  void moveTo(Point p);
  void lineTo(Point p);
  void cubicTo(Point c1, Point c2, Point p);
  void close();
  // Whether anything but moves was recorded.
  bool drawn() const { return drawn_; }
  // Exact bounds of the segments (curves by their extreme points).
  Rect bounds() const;
  // Replaces the current path of `cr` with this one (in user space).
  void appendTo(cairo_t* cr) const;

private:
  void add(cairo_path_data_type_t type, std::initializer_list<Point> points);
  std::vector<cairo_path_data_t> data_;
  std::size_t last_ = 0; // index of the last header
  bool drawn_ = false;
};

} // namespace qf
