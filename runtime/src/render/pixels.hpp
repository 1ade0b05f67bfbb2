#pragma once
// Pixel access shared by pictures, the renderer and the filters: cairo keeps
// premultiplied ARGB32 words, the API speaks unpremultiplied ARGB.
#include "qf/display.hpp"

#include <algorithm>
#include <cairo.h>
#include <cstdint>

namespace qf::pixels {

// std::lround(x) held to 0..255 (NaN gives 0), without a library call, so
// that loops over pixels vectorise. The difference from the whole part is
// exact for doubles in this range, so halves round up exactly as lround does.
inline std::uint32_t roundedByte(double x) {
  x = std::min(std::max(0.0, x), 255.0);
  auto whole = std::uint32_t(x);
  return whole + std::uint32_t(x - double(whole) >= 0.5);
}

inline std::uint32_t premultiply(std::uint32_t argb) {
  std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | mul((argb >> 16) & 255) << 16 | mul((argb >> 8) & 255) << 8 | mul(argb & 255);
}

inline std::uint32_t unpremultiply(std::uint32_t p) {
  std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  return a << 24 | div((p >> 16) & 255) << 16 | div((p >> 8) & 255) << 8 | div(p & 255);
}

// A rectangle of pixels of an image surface (flushed on creation; call
// done() after writing).
class View {
public:
  explicit View(cairo_surface_t* s)
      : surface_(s), data_(cairo_image_surface_get_data(s)), stride_(cairo_image_surface_get_stride(s)),
        width_(cairo_image_surface_get_width(s)), height_(cairo_image_surface_get_height(s)),
        opaque_(cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24) {
    cairo_surface_flush(s);
  }
  int width() const { return width_; }
  int height() const { return height_; }
  bool opaque() const { return opaque_; }
  std::uint32_t* row(int y) const { return reinterpret_cast<std::uint32_t*>(data_ + std::ptrdiff_t(y) * stride_); }
  // The premultiplied word, with alpha forced to 255 on opaque surfaces.
  std::uint32_t at(int x, int y) const { return opaque_ ? row(y)[x] | 0xFF000000u : row(y)[x]; }
  void done() const { cairo_surface_mark_dirty(surface_); }

private:
  cairo_surface_t* surface_;
  unsigned char* data_;
  int stride_, width_, height_;
  bool opaque_;
};

// Applies `ct` to the pixels of [x0, x1) x [y0, y1). With `drawnOnly`,
// fully transparent pixels stay untouched (the renderer tints what an
// object drew, not the empty room around it).
void transformColors(cairo_surface_t* s, int x0, int y0, int x1, int y1, const ColorTransform& ct, bool drawnOnly);

} // namespace qf::pixels
