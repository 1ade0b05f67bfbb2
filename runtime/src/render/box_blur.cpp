#include "box_blur.hpp"

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

int passes(int quality) { return std::clamp(quality, 0, 15); }

// Half the box width beyond the centre pixel; 0 means no blur.
double halfWidth(double blur) { return std::isfinite(blur) ? std::clamp((blur - 1) / 2, 0.0, 127.0) : 0; }

// One box: `r` whole pixels either side of the centre, and the weight `f`
// of the pixel beyond them on each side.
struct Box {
  int r;
  double f, norm;
  explicit Box(double half) : r(int(half)), f(half - r), norm(1 / (2 * r + 1 + 2 * f)) {}
};

// A running sum along the line; `in` may be read from -r - 1 to n + r, where
// it repeats the edge pixels.
void blurLine(const float* in, float* out, int n, const Box& b) {
  int r = b.r;
  double sum = 0;
  for (int k = -r; k <= r; ++k) sum += double(in[k]);
  for (int i = 0; i < n; ++i) {
    out[i] = float((sum + b.f * (double(in[i - r - 1]) + double(in[i + r + 1]))) * b.norm);
    sum += double(in[i + r + 1]) - double(in[i - r]);
  }
}

void blurRows(Plane& p, const Box& b, std::vector<float>& padded) {
  int pad = b.r + 1;
  padded.resize(std::size_t(p.width + 2 * pad));
  for (int y = 0; y < p.height; ++y) {
    float* row = &p.at(0, y);
    std::fill(padded.begin(), padded.begin() + pad, row[0]);
    std::copy(row, row + p.width, padded.begin() + pad);
    std::fill(padded.end() - pad, padded.end(), row[p.width - 1]);
    blurLine(padded.data() + pad, row, p.width, b);
  }
}

// Every column at once, row after row, so that the inner loop runs along
// memory: each column's sum takes the same steps as blurLine's.
void blurColumns(Plane& p, const Box& b, Plane& out, std::vector<double>& sums) {
  int w = p.width, h = p.height, r = b.r;
  auto row = [&](int y) -> const float* { return &p.at(0, std::clamp(y, 0, h - 1)); };
  sums.assign(std::size_t(w), 0.0);
  double* sum = sums.data();
  for (int k = -r; k <= r; ++k) {
    const float* in = row(k);
    for (int x = 0; x < w; ++x) sum[x] += double(in[x]);
  }
  for (int y = 0; y < h; ++y) {
    const float *before = row(y - r - 1), *after = row(y + r + 1), *leaving = row(y - r);
    float* o = &out.at(0, y);
    for (int x = 0; x < w; ++x) {
      o[x] = float((sum[x] + b.f * (double(before[x]) + double(after[x]))) * b.norm);
      sum[x] += double(after[x]) - double(leaving[x]);
    }
  }
  std::swap(p.values, out.values);
}

} // namespace

void boxBlur(Plane& p, double blurX, double blurY, int quality) {
  if (p.values.empty()) return;
  double hx = halfWidth(blurX), hy = halfWidth(blurY);
  Box bx(hx), by(hy);
  std::vector<float> padded;
  std::vector<double> sums;
  Plane scratch(hy > 0 ? p.width : 0, hy > 0 ? p.height : 0);
  for (int pass = 0; pass < passes(quality); ++pass) {
    if (hx > 0) blurRows(p, bx, padded);
    if (hy > 0) blurColumns(p, by, scratch, sums);
  }
}

double blurSpread(double blurX, double blurY, int quality) {
  return passes(quality) * std::ceil(std::max(halfWidth(blurX), halfWidth(blurY)));
}

} // namespace qf
