#include "box_blur.hpp"

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

int passes(int quality) { return std::clamp(quality, 0, 15); }

// Half the box width beyond the centre pixel; 0 means no blur.
double halfWidth(double blur) { return std::isfinite(blur) ? std::clamp((blur - 1) / 2, 0.0, 127.0) : 0; }

void blurLine(const float* in, float* out, int n, double half) {
  int r = int(half);
  double f = half - r, norm = 1 / (2 * r + 1 + 2 * f);
  auto sample = [&](int i) { return double(in[std::clamp(i, 0, n - 1)]); };
  double sum = 0;
  for (int k = -r; k <= r; ++k) sum += sample(k);
  for (int i = 0; i < n; ++i) {
    out[i] = float((sum + f * (sample(i - r - 1) + sample(i + r + 1))) * norm);
    sum += sample(i + r + 1) - sample(i - r);
  }
}

} // namespace

void boxBlur(Plane& p, double blurX, double blurY, int quality) {
  if (p.values.empty()) return;
  double hx = halfWidth(blurX), hy = halfWidth(blurY);
  std::vector<float> in(std::size_t(std::max(p.width, p.height))), out(in.size());
  for (int pass = 0; pass < passes(quality); ++pass) {
    if (hx > 0)
      for (int y = 0; y < p.height; ++y) {
        float* row = &p.at(0, y);
        std::copy(row, row + p.width, in.begin());
        blurLine(in.data(), row, p.width, hx);
      }
    if (hy > 0)
      for (int x = 0; x < p.width; ++x) {
        for (int y = 0; y < p.height; ++y) in[std::size_t(y)] = p.at(x, y);
        blurLine(in.data(), out.data(), p.height, hy);
        for (int y = 0; y < p.height; ++y) p.at(x, y) = out[std::size_t(y)];
      }
  }
}

double blurSpread(double blurX, double blurY, int quality) {
  return passes(quality) * std::ceil(std::max(halfWidth(blurX), halfWidth(blurY)));
}

} // namespace qf
