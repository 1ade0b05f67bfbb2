/*
 * Replays a drawing described in XML as calls on a Graphics object. The child elements are taken
 * in document order and each becomes a fill, a line style or a shape, so the order of the elements
 * is the order of the calls. Values are read through Element, with limits on coordinates, and
 * bitmaps are found through a lookup that the caller supplies. Path data has a small reader of its
 * own, which keeps the current point and turns relative coordinates into absolute ones. Problems
 * are reported against the element where they were found.
 */
#include "drawing_xml.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace qf::clip {
namespace {

constexpr std::size_t MAX_GRADIENT_STOPS = 16;

// The commands of a path's `d`: M L H V Q C Z, upper case absolute and lower
// case relative; numbers repeat the last command (after M, as L).
class PathReader {
public:
  PathReader(const Element& e, std::string_view d, Graphics& g) : e_(e), d_(d), g_(g) {}

  // One pass of the loop handles one command with one set of numbers. In "M10 20 30 40" the first
  // pair moves to (10, 20) and the second, with no letter before it, draws a line to (30, 40).
  void run() {
    char command = 0;
    // Separators are skipped before the end is tested, so trailing space does not start another
    // command.
    while (skipSpace(), pos_ < d_.size()) {
      char c = d_[pos_];
      if (std::isalpha(static_cast<unsigned char>(c))) {
        if (!std::strchr("MLHVQCZmlhvqcz", c)) fail(std::string("unknown command ") + c);
        command = c;
        ++pos_;
        if (command == 'Z' || command == 'z') {
          close();
          continue;
        }
      } else if (!command || command == 'Z' || command == 'z') {
        // Closing takes no numbers, so nothing can repeat it; after Z a new letter has to come
        // first.
        fail("numbers before a command");
      }
      step(command);
      if (command == 'M') command = 'L';
      if (command == 'm') command = 'l';
    }
  }

private:
  // The origin is fixed before any number is read, so all the points of a relative curve are
  // measured from where the curve starts, not from each other. From (10, 20), "l5 5" draws to (15,
  // 25).
  void step(char command) {
    bool rel = std::islower(static_cast<unsigned char>(command));
    double ox = rel ? x_ : 0, oy = rel ? y_ : 0;
    switch (std::toupper(static_cast<unsigned char>(command))) {
    case 'M': {
      // Each number is read in a declaration of its own, which fixes the order. As arguments of
      // one call they could be evaluated in any order, and x and y might swap.
      double px = ox + num(), py = oy + num();
      g_.moveTo(px, py);
      // A move also sets the point that a later Z returns to; the other commands leave it alone.
      x_ = startX_ = px;
      y_ = startY_ = py;
      break;
    }
    case 'L': {
      double px = ox + num(), py = oy + num();
      lineTo(px, py);
      break;
    }
    case 'H': lineTo(ox + num(), y_); break;
    case 'V': lineTo(x_, oy + num()); break;
    case 'Q': {
      double cx = ox + num(), cy = oy + num(), px = ox + num(), py = oy + num();
      g_.curveTo(cx, cy, px, py);
      x_ = px;
      y_ = py;
      break;
    }
    case 'C': {
      double c1x = ox + num(), c1y = oy + num(), c2x = ox + num(), c2y = oy + num();
      double px = ox + num(), py = oy + num();
      g_.cubicCurveTo(c1x, c1y, c2x, c2y, px, py);
      x_ = px;
      y_ = py;
      break;
    }
    }
  }

  void lineTo(double px, double py) {
    g_.lineTo(px, py);
    x_ = px;
    y_ = py;
  }

  // The current point goes back to the start of the subpath, so a relative command after Z is
  // measured from there.
  void close() {
    g_.lineTo(startX_, startY_);
    x_ = startX_;
    y_ = startY_;
  }

  void skipSpace() {
    while (pos_ < d_.size() && (std::isspace(static_cast<unsigned char>(d_[pos_])) || d_[pos_] == ',')) ++pos_;
  }

  // Stops at the first character that cannot belong to the number, so "10-5" reads as 10 and then
  // -5 with no separator.
  double num() {
    skipSpace();
    double v = 0;
    const char* begin = d_.data() + pos_;
    // from_chars does not accept a leading plus sign, so it is stepped over here.
    if (pos_ < d_.size() && d_[pos_] == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, d_.data() + d_.size(), v);
    // from_chars also reads "inf" and "nan". The finite test is needed for the second, since
    // comparing nan with the limit is false.
    if (ec != std::errc() || end == begin || !std::isfinite(v) || std::abs(v) > MAX_COORDINATE)
      fail("a number is missing or out of range");
    // The position moves only on success, so an error names the place where the bad number begins.
    pos_ = std::size_t(end - d_.data());
    return v;
  }

  [[noreturn]] void fail(const std::string& what) const {
    e_.fail("d: " + what + " at character " + std::to_string(pos_ + 1));
  }

  const Element& e_;
  std::string_view d_;
  Graphics& g_;
  std::size_t pos_ = 0;
  double x_ = 0, y_ = 0, startX_ = 0, startY_ = 0;
};

Gradient readGradient(pugi::xml_node node, const XmlText& text, GradientType type) {
  Element e(node, text, {"x", "y", "width", "height", "rotation", "spread", "focal"});
  Gradient g;
  g.type = type;
  double w = e.number("width", 0, MAX_COORDINATE), h = e.number("height", 0, MAX_COORDINATE);
  double rotation = e.number("rotation", 0, -360, 360);
  // The file gives the rotation in degrees and the gradient box gets radians: 90 becomes about
  // 1.571.
  g.matrix = Graphics::gradientBox(w, h, rotation * M_PI / 180.0, e.number("x", 0, -MAX_COORDINATE, MAX_COORDINATE),
                                   e.number("y", 0, -MAX_COORDINATE, MAX_COORDINATE));
  g.spread = e.maybeChoice<SpreadMethod>(
                  "spread", {{"pad", SpreadMethod::Pad}, {"reflect", SpreadMethod::Reflect}, {"repeat", SpreadMethod::Repeat}})
                 .value_or(SpreadMethod::Pad);
  if (type == GradientType::Radial)
    g.focalPointRatio = e.number("focal", 0, -1, 1);
  else if (e.has("focal"))
    e.fail("focal belongs to radial gradients");
  for (pugi::xml_node s : elements(node)) {
    if (std::strcmp(s.name(), "stop") != 0) failAt(s, text, "a gradient holds only <stop> elements");
    Element stop(s, text, {"color", "alpha", "ratio"});
    double ratio = stop.number("ratio", 0, 255);
    // Equal ratios are allowed, so two stops at 128 can put two colours at the same place.
    if (!g.stops.empty() && ratio < g.stops.back().ratio) stop.fail("ratios must not decrease");
    // Tested before the stop is added: the sixteenth is still accepted and the seventeenth fails.
    if (g.stops.size() == MAX_GRADIENT_STOPS) stop.fail("a gradient holds at most 16 stops");
    g.stops.push_back({stop.color("color", 0), stop.number("alpha", 1, 0, 1), ratio});
  }
  if (g.stops.empty()) e.fail("a gradient needs at least one <stop>");
  return g;
}

// The six numbers fill the matrix in the order written; without the attribute the result is a
// default Matrix.
Matrix readMatrix(const Element& e) {
  auto m = e.maybeNumbers("matrix", 6);
  return m ? Matrix{(*m)[0], (*m)[1], (*m)[2], (*m)[3], (*m)[4], (*m)[5]} : Matrix{};
}

void readLineStyle(const Element& e, Graphics& g) {
  auto thickness = e.maybeNumber("thickness", 0, 255);
  // Thickness decides between two forms. Without it the element must have no attributes at all and
  // resets the line style, so a colour given alone is an error rather than a line of some default
  // width.
  if (!thickness) {
    if (e.node().first_attribute()) e.fail("a <line> without thickness turns lines off and takes nothing else");
    g.lineStyle();
    return;
  }
  auto caps = e.maybeChoice<CapsStyle>("caps", {{"round", CapsStyle::Round}, {"none", CapsStyle::None},
                                                {"square", CapsStyle::Square}});
  auto joints = e.maybeChoice<JointStyle>("joints", {{"round", JointStyle::Round}, {"bevel", JointStyle::Bevel},
                                                     {"miter", JointStyle::Miter}});
  g.lineStyle(*thickness, e.color("color", 0), e.number("alpha", 1, 0, 1), caps.value_or(CapsStyle::Round),
              joints.value_or(JointStyle::Round), e.number("miterLimit", 3, 1, 255));
}

void readElement(pugi::xml_node node, const XmlText& text, Graphics& g, const BitmapLookup& bitmapOf) {
  std::string_view tag = node.name();
  if (tag == "fill") {
    Element e(node, text, {"color", "alpha"});
    g.beginFill(e.color("color", 0), e.number("alpha", 1, 0, 1));
  } else if (tag == "linear" || tag == "radial") {
    g.beginGradientFill(readGradient(node, text, tag == "linear" ? GradientType::Linear : GradientType::Radial));
  } else if (tag == "bitmapFill") {
    Element e(node, text, {"bitmap", "matrix", "repeat", "smooth"});
    g.beginBitmapFill(bitmapOf(e, e.string("bitmap")), readMatrix(e), e.flag("repeat", true), e.flag("smooth", false));
  } else if (tag == "endFill") {
    Element e(node, text, {});
    g.endFill();
  } else if (tag == "line") {
    readLineStyle(Element(node, text, {"thickness", "color", "alpha", "caps", "joints", "miterLimit"}), g);
  } else if (tag == "rect") {
    Element e(node, text, {"x", "y", "width", "height"});
    g.drawRect(e.number("x", 0, -MAX_COORDINATE, MAX_COORDINATE), e.number("y", 0, -MAX_COORDINATE, MAX_COORDINATE),
               e.number("width"), e.number("height"));
  } else if (tag == "roundRect") {
    Element e(node, text, {"x", "y", "width", "height", "ellipseWidth", "ellipseHeight"});
    // Read first because it is also the default for the ellipse height: a width of 12 alone gives
    // corners of 12 by 12.
    double ew = e.number("ellipseWidth", 0, MAX_COORDINATE);
    g.drawRoundRect(e.number("x", 0, -MAX_COORDINATE, MAX_COORDINATE), e.number("y", 0, -MAX_COORDINATE, MAX_COORDINATE),
                    e.number("width"), e.number("height"), ew, e.number("ellipseHeight", ew, 0, MAX_COORDINATE));
  } else if (tag == "circle") {
    Element e(node, text, {"x", "y", "radius"});
    g.drawCircle(e.number("x", 0, -MAX_COORDINATE, MAX_COORDINATE), e.number("y", 0, -MAX_COORDINATE, MAX_COORDINATE),
                 e.number("radius", 0, MAX_COORDINATE));
  } else if (tag == "ellipse") {
    Element e(node, text, {"x", "y", "width", "height"});
    g.drawEllipse(e.number("x", 0, -MAX_COORDINATE, MAX_COORDINATE), e.number("y", 0, -MAX_COORDINATE, MAX_COORDINATE),
                  e.number("width"), e.number("height"));
  } else if (tag == "polygon") {
    Element e(node, text, {"points"});
    std::vector<double> v = e.numberList("points");
    // The list is flat, so three points are six numbers. Seven numbers fail as an odd count and
    // four as too few, which also keeps v[i + 1] inside the list below.
    if (v.size() % 2 != 0 || v.size() < 6) e.fail("points needs three or more x,y pairs");
    std::vector<Point> points;
    for (std::size_t i = 0; i < v.size(); i += 2) points.push_back({v[i], v[i + 1]});
    g.drawPolygon(points);
  } else if (tag == "path") {
    Element e(node, text, {"d"});
    std::string d = e.string("d");
    // The reader holds a reference to the element and a view of `d`, so both are named locals that
    // outlive the run.
    PathReader(e, d, g).run();
  } else {
    failAt(node, text, "is not a drawing element");
  }
}

} // namespace

// Adds to whatever `g` already holds, since nothing is cleared first. An element that fails comes
// after the calls of those before it, so `g` may then hold part of the drawing.
void readDrawing(pugi::xml_node node, const XmlText& text, Graphics& g, const BitmapLookup& bitmapOf) {
  for (pugi::xml_node c : elements(node)) readElement(c, text, g, bitmapOf);
}

} // namespace qf::clip
