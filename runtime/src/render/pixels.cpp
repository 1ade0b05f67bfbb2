/*
 * Applies a colour transform in place to a rectangle of a cairo surface, taking each pixel out of
 * its premultiplied form and back.
 */
#include "pixels.hpp"

#include <algorithm>
#include <cmath>

namespace qf::pixels {

void transformColors(cairo_surface_t* s, int x0, int y0, int x1, int y1, const ColorTransform& ct, bool drawnOnly) {
  View v(s);
  // Clipped to the surface; a rectangle wholly outside leaves the loops with nothing to do.
  x0 = std::max(x0, 0), y0 = std::max(y0, 0);
  x1 = std::min(x1, v.width()), y1 = std::min(y1, v.height());
  auto channel = [](std::uint32_t c, double mul, double off) {
    return roundedByte(c * mul + off);
  };
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = v.row(y);
    for (int x = x0; x < x1; ++x) {
      std::uint32_t p = v.at(x, y);
      if (drawnOnly && (p >> 24) == 0) continue;
      std::uint32_t u = unpremultiply(p);
      std::uint32_t a = v.opaque() ? 255 : channel(u >> 24, ct.alphaMultiplier, ct.alphaOffset);
      std::uint32_t r = channel((u >> 16) & 255, ct.redMultiplier, ct.redOffset);
      std::uint32_t g = channel((u >> 8) & 255, ct.greenMultiplier, ct.greenOffset);
      std::uint32_t b = channel(u & 255, ct.blueMultiplier, ct.blueOffset);
      row[x] = premultiply(a << 24 | r << 16 | g << 8 | b);
    }
  }
  // The words were written behind cairo's back, so it must be told to drop anything it cached of
  // them.
  v.done();
}

} // namespace qf::pixels
