#pragma once
// Box blur on float planes, repeated like the filters' quality passes.
#include <vector>

namespace qf {

struct Plane {
  int width = 0, height = 0;
  std::vector<float> values;
  Plane(int w, int h) : width(w), height(h), values(std::size_t(w) * std::size_t(h)) {}
  float& at(int x, int y) { return values[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// A box `blurX` by `blurY` pixels wide (fractions weigh the outermost
// pixels), `quality` times; samples beyond the edge repeat the edge.
void boxBlur(Plane& p, double blurX, double blurY, int quality);
// Pixels the blur reaches beyond a drawn edge.
double blurSpread(double blurX, double blurY, int quality);

} // namespace qf
