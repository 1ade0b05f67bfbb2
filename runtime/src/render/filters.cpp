#include "qf/filters.hpp"

#include "box_blur.hpp"
#include "pixels.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace qf {
namespace {

std::uint32_t toByte(double v) { return pixels::roundedByte(v * 255); }

// A premultiplied word from channels in 0..1 (colour kept within alpha).
std::uint32_t word(double r, double g, double b, double a) {
  std::uint32_t A = toByte(a);
  return A << 24 | std::min(A, toByte(r)) << 16 | std::min(A, toByte(g)) << 8 | std::min(A, toByte(b));
}

// Each byte over 255, computed once: the same doubles as dividing per pixel, without the divisions.
constexpr auto kUnit = [] {
  std::array<double, 256> t{};
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = double(i) / 255.0;
  return t;
}();

double channel(std::uint32_t w, int shift) { return kUnit[(w >> shift) & 255]; }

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

// How a shadow meets the object, as weights, so that one loop without
// branches serves every kind: the shade k is scaled by
// (kFixed + kBySource * source alpha), and the object is kept with weight
// (keepFixed + keepByShade * k). Each weight is 0 or +-1, which keeps the
// products exactly those of the kinds written out one by one.
struct Blend {
  double kFixed, kBySource, keepFixed, keepByShade;
};

Blend blendOf(bool inner, bool knockout, bool hideObject) {
  if (inner) return knockout || hideObject ? Blend{0, 1, 0, 0} : Blend{0, 1, 1, -1};
  if (knockout) return {1, -1, 0, 0};
  if (hideObject) return {1, 0, 0, 0};
  return {1, -1, 1, 0};
}

void Shadow::apply(FilterPixels& v) const {
  if (v.empty()) return;
  int w = v.width, h = v.height;
  Plane shade(w, h);
  // The shade is the alpha (or 1 - alpha inside); beyond the offset picture, alpha 0.
  double base = inner ? 1 : 0, sign = inner ? -1 : 1;
  float beyond = float(base);
  int from = std::clamp(dx, 0, w), to = std::clamp(w + dx, 0, w);
  for (int y = 0; y < h; ++y) {
    float* out = &shade.at(0, y);
    int sy = y - dy;
    if (sy < 0 || sy >= h) {
      std::fill(out, out + w, beyond);
      continue;
    }
    std::fill(out, out + from, beyond);
    std::fill(out + to, out + w, beyond);
    const std::uint32_t* src = v.row(sy);
    for (int x = from; x < to; ++x) out[x] = float(base + sign * channel(src[x - dx], 24));
  }
  boxBlur(shade, blurX, blurY, quality);
  double cr = channel(color, 16), cg = channel(color, 8), cb = channel(color, 0);
  double opacity = std::clamp(alpha, 0.0, 1.0), gain = std::max(strength, 0.0);
  Blend blend = blendOf(inner, knockout, hideObject);
  for (int y = 0; y < h; ++y) {
    std::uint32_t* row = v.row(y);
    const float* shadeRow = &shade.at(0, y);
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = row[x];
      double sr = channel(p, 16), sg = channel(p, 8), sb = channel(p, 0), sa = channel(p, 24);
      double k = std::min(1.0, shadeRow[x] * gain) * opacity;
      k *= blend.kFixed + blend.kBySource * sa;
      double keep = blend.keepFixed + blend.keepByShade * k;
      row[x] = word(cr * k + sr * keep, cg * k + sg * keep, cb * k + sb * keep, k + sa * keep);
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
        std::uint32_t value = pixels::roundedByte(c.at(x, y));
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
        out[c] = pixels::roundedByte(value);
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
