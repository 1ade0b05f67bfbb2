#include "qf/filters.hpp"

#include "box_blur.hpp"
#include "pixels.hpp"

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

std::uint32_t toByte(double v) { return std::uint32_t(std::clamp(std::lround(v * 255), 0L, 255L)); }

// A premultiplied word from channels in 0..1 (colour kept within alpha).
std::uint32_t word(double r, double g, double b, double a) {
  std::uint32_t A = toByte(a);
  return A << 24 | std::min(A, toByte(r)) << 16 | std::min(A, toByte(g)) << 8 | std::min(A, toByte(b));
}

double channel(std::uint32_t w, int shift) { return ((w >> shift) & 255) / 255.0; }

// The common core of glows and drop shadows: the object's alpha (or, inside,
// its inverse) offset, blurred, strengthened and coloured, then put behind,
// inside or instead of the object.
struct Shadow {
  std::uint32_t color;
  double alpha, blurX, blurY, strength;
  int quality;
  bool inner, knockout, hideObject;
  int dx, dy;
  void apply(FilterPixels& v) const;
};

void Shadow::apply(FilterPixels& v) const {
  if (v.empty()) return;
  int w = v.width, h = v.height;
  Plane shade(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx = x - dx, sy = y - dy;
      double a = sx >= 0 && sy >= 0 && sx < w && sy < h ? channel(v.row(sy)[sx], 24) : 0;
      shade.at(x, y) = float(inner ? 1 - a : a);
    }
  boxBlur(shade, blurX, blurY, quality);
  double cr = channel(color, 16), cg = channel(color, 8), cb = channel(color, 0);
  double opacity = std::clamp(alpha, 0.0, 1.0), gain = std::max(strength, 0.0);
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = v.row(y);
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = row[x];
      double sr = channel(p, 16), sg = channel(p, 8), sb = channel(p, 0), sa = channel(p, 24);
      double k = std::min(1.0, shade.at(x, y) * gain) * opacity;
      if (inner) {
        k *= sa;
        if (knockout || hideObject) row[x] = word(cr * k, cg * k, cb * k, k);
        else row[x] = word(cr * k + sr * (1 - k), cg * k + sg * (1 - k), cb * k + sb * (1 - k), k + sa * (1 - k));
      } else if (knockout) {
        k *= 1 - sa;
        row[x] = word(cr * k, cg * k, cb * k, k);
      } else if (hideObject) {
        row[x] = word(cr * k, cg * k, cb * k, k);
      } else {
        k *= 1 - sa;
        row[x] = word(sr + cr * k, sg + cg * k, sb + cb * k, sa + k);
      }
    }
  }
}

} // namespace

double BlurFilter::spread() const { return blurSpread(blurX, blurY, quality); }

void BlurFilter::apply(FilterPixels& v) const {
  if (v.empty()) return;
  int w = v.width, h = v.height;
  for (int shift = 0; shift < 32; shift += 8) {
    Plane c(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) c.at(x, y) = float((v.row(y)[x] >> shift) & 255);
    boxBlur(c, blurX, blurY, quality);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t& p = v.row(y)[x];
        std::uint32_t value = std::uint32_t(std::clamp(std::lround(c.at(x, y)), 0L, 255L));
        p = (p & ~(255u << shift)) | value << shift;
      }
  }
  // Rounding may leave a colour a step above its alpha; premultiplied words must not.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t& p = v.row(y)[x];
      std::uint32_t a = p >> 24;
      p = a << 24 | std::min(a, (p >> 16) & 255) << 16 | std::min(a, (p >> 8) & 255) << 8 | std::min(a, p & 255);
    }
}

double GlowFilter::spread() const { return blurSpread(blurX, blurY, quality); }

void GlowFilter::apply(FilterPixels& s) const {
  Shadow{color, alpha, blurX, blurY, strength, quality, inner, knockout, false, 0, 0}.apply(s);
}

double DropShadowFilter::spread() const {
  return blurSpread(blurX, blurY, quality) + std::ceil(std::abs(distance));
}

void DropShadowFilter::apply(FilterPixels& s) const {
  double radians = angle * M_PI / 180;
  Shadow{color, alpha, blurX, blurY, strength, quality, inner, knockout, hideObject,
         int(std::lround(distance * std::cos(radians))), int(std::lround(distance * std::sin(radians)))}
      .apply(s);
}

void ColorMatrixFilter::apply(FilterPixels& v) const {
  if (v.empty()) return;
  const auto& m = matrix;
  for (int y = 0; y < v.height; ++y) {
    std::uint32_t* row = v.row(y);
    for (int x = 0; x < v.width; ++x) {
      std::uint32_t u = pixels::unpremultiply(row[x]);
      double in[4] = {double((u >> 16) & 255), double((u >> 8) & 255), double(u & 255), double(u >> 24)};
      std::uint32_t out[4];
      for (int c = 0; c < 4; ++c) {
        double value = m[5 * c] * in[0] + m[5 * c + 1] * in[1] + m[5 * c + 2] * in[2] + m[5 * c + 3] * in[3] +
                       m[5 * c + 4];
        out[c] = std::uint32_t(std::clamp(std::lround(value), 0L, 255L));
      }
      row[x] = pixels::premultiply(out[3] << 24 | out[0] << 16 | out[1] << 8 | out[2]);
    }
  }
}

std::array<double, 20> ColorMatrixFilter::greyscale() {
  constexpr double r = 0.299, g = 0.587, b = 0.114;
  return {r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0};
}

std::shared_ptr<Filter> adoptFilter(Filter* f) { return std::shared_ptr<Filter>(f); }

} // namespace qf
