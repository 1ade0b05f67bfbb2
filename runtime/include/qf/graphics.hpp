#pragma once
// Recorded vector drawing: fills (solid, gradient, bitmap), lines, shapes, paths.
#include "qf/geometry.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace qf {

class BitmapData;
class RenderContext;

enum class GradientType { Linear, Radial };
enum class SpreadMethod { Pad, Reflect, Repeat };
enum class CapsStyle { Round, None, Square };
enum class JointStyle { Round, Bevel, Miter };

struct GradientStop {
  std::uint32_t rgb;
  double alpha;  // 0..1
  double ratio;  // 0..255 along the gradient
};

// A gradient is laid out on the box -819.2..819.2 (both axes) mapped by
// `matrix`; gradientBox() builds the matrix that fits it to a rectangle.
struct Gradient {
  GradientType type = GradientType::Linear;
  std::vector<GradientStop> stops;
  Matrix matrix;
  SpreadMethod spread = SpreadMethod::Pad;
  double focalPointRatio = 0; // radial only, -1..1
};

// A top-to-bottom linear gradient from `top` to `bottom` over the box at (x, y).
Gradient verticalGradient(std::uint32_t top, std::uint32_t bottom, double x, double y, double width, double height,
                          double topAlpha = 1, double bottomAlpha = 1);

// Fills use the even-odd rule. A fill is closed at endFill or at the next
// beginFill; its closing edge gets no line. Lines are drawn over the fill
// they were drawn with, and later fills over earlier ones.
class Graphics {
public:
  Graphics();
  ~Graphics();
  Graphics(const Graphics&);
  Graphics& operator=(const Graphics&);

  // Matrix mapping the gradient box onto (tx, ty, width, height), rotated by `radians`.
  static Matrix gradientBox(double width, double height, double radians = 0, double tx = 0, double ty = 0);

  void clear();
  void beginFill(std::uint32_t rgb, double alpha = 1);
  void beginGradientFill(const Gradient& g);
  void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, Matrix m = {}, bool repeat = true, bool smooth = false);
  void endFill();
  // Thickness below 0 (the default) or NaN turns lines off; 0 draws hairlines
  // (one pixel wide at any scale); above 255 counts as 255.
  void lineStyle(double thickness = -1, std::uint32_t rgb = 0, double alpha = 1, CapsStyle caps = CapsStyle::Round,
                 JointStyle joints = JointStyle::Round, double miterLimit = 3);
  void lineGradientStyle(const Gradient& g);

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double ax, double ay); // quadratic
  void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay);
  void drawRect(double x, double y, double w, double h);
  // Corners with ellipse width and height (height defaults to width).
  void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
  void drawCircle(double x, double y, double radius);
  void drawEllipse(double x, double y, double w, double h);
  // A closed polygon through the points.
  void drawPolygon(const std::vector<Point>& points);

  bool empty() const;
  // Bounds of everything drawn, lines included, in local coordinates.
  Rect bounds() const;
  // Where the drawing may put ink: lines reach by their joins and caps.
  Rect inkBounds() const;
  // Whether the point falls inside a fill (or on a line) that was drawn.
  bool hitTest(Point p) const;
  // Draws through a picture kept for the current device transform, reused
  // while the drawing only moves by whole pixels (bitmap fills are drawn
  // afresh every time, since their pictures may change).
  void render(RenderContext& rc) const;
  // Changes whenever the drawing may show something else (always, with bitmap fills).
  std::uint64_t revision() const;

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

} // namespace qf
