/*
 * Both boxes are stacks of filled round rectangles painted back to front, with corner radii
 * doubled because the drawing call takes corner diameters.
 */
#include "art/drawing.hpp"

#include "qf/filters.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wordgame::art {

// The lip is the same box shifted down, so the slab reaches lip pixels below y + h.
void raisedBox(qf::Graphics& g, double x, double y, double w, double h, double radius, std::uint32_t color,
               double lip) {
  softShadow(g, x, y + lip, w, h, radius, 0.28);
  g.beginFill(shade(color, -0.35));
  g.drawRoundRect(x, y + lip, w, h, radius * 2);
  g.endFill();
  g.beginGradientFill(verticalGradient(shade(color, 0.18), shade(color, -0.08), x, y, w, h));
  g.drawRoundRect(x, y, w, h, radius * 2);
  g.endFill();
  g.beginGradientFill(verticalGradient(0xFFFFFF, 0xFFFFFF, x, y, w, h * 0.5, 0.45, 0.05));
  g.drawRoundRect(x + 3, y + 2.5, w - 6, h * 0.46, std::max(2.0, radius * 2 - 4));
  g.endFill();
}

void insetBox(qf::Graphics& g, double x, double y, double w, double h, double radius, std::uint32_t color) {
  g.beginFill(0x000000, 0.22);
  g.drawRoundRect(x, y, w, h, radius * 2);
  g.endFill();
  // The dark box stays visible only in a strip 2.5 pixels high, which reads as the upper rim's
  // shadow.
  g.beginGradientFill(verticalGradient(shade(color, -0.12), color, x, y + 2, w, h - 2));
  g.drawRoundRect(x, y + 2.5, w, h - 2.5, radius * 2);
  g.endFill();
}

} // namespace wordgame::art
