#pragma once
// Filters applied to an object's drawn picture: blur, glow, drop shadow, colour matrix.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace qf {

// The picture a filter works on, in place: premultiplied ARGB words (alpha
// in the top byte), row after row.
struct FilterPixels {
  std::uint32_t* data = nullptr;
  int width = 0, height = 0;
  std::ptrdiff_t stride = 0; // words from the start of one row to the next
  std::uint32_t* row(int y) const { return data + y * stride; }
  bool empty() const { return !data || width <= 0 || height <= 0; }
};

// Filters work in the pixels of the picture being drawn, so blur sizes and
// distances do not scale with the object; `quality` is the number of box
// blur passes (0 to 15).
class Filter {
public:
  virtual ~Filter() = default;
  // How far the filter spreads beyond the drawn pixels on each side, in pixels.
  virtual double spread() const { return 0; }
  // Applies the filter to the pixels in place.
  virtual void apply(FilterPixels& pixels) const = 0;
};

class BlurFilter : public Filter {
public:
  BlurFilter(double blurX = 4, double blurY = 4, int quality = 1) : blurX(blurX), blurY(blurY), quality(quality) {}
  double blurX, blurY;
  int quality;
  double spread() const override;
  void apply(FilterPixels& pixels) const override;
};

class GlowFilter : public Filter {
public:
  GlowFilter(std::uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
             double strength = 2, int quality = 1, bool inner = false, bool knockout = false)
      : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality), inner(inner),
        knockout(knockout) {}
  std::uint32_t color;
  double alpha, blurX, blurY, strength;
  int quality;
  bool inner, knockout;
  double spread() const override;
  void apply(FilterPixels& pixels) const override;
};

class DropShadowFilter : public Filter {
public:
  DropShadowFilter(double distance = 4, double angleDegrees = 45, std::uint32_t color = 0, double alpha = 1,
                   double blurX = 4, double blurY = 4, double strength = 1, int quality = 1, bool inner = false,
                   bool knockout = false, bool hideObject = false)
      : distance(distance), angle(angleDegrees), color(color), alpha(alpha), blurX(blurX), blurY(blurY),
        strength(strength), quality(quality), inner(inner), knockout(knockout), hideObject(hideObject) {}
  double distance, angle;
  std::uint32_t color;
  double alpha, blurX, blurY, strength;
  int quality;
  bool inner, knockout, hideObject;
  double spread() const override;
  void apply(FilterPixels& pixels) const override;
};

// A 4 by 5 matrix on unpremultiplied RGBA (offsets in 0..255).
class ColorMatrixFilter : public Filter {
public:
  explicit ColorMatrixFilter(std::array<double, 20> matrix = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0})
      : matrix(matrix) {}
  std::array<double, 20> matrix;
  void apply(FilterPixels& pixels) const override;
  // A matrix that turns colours grey.
  static std::array<double, 20> greyscale();
};

// Shares a new filter with a control block made in the runtime library, so
// a filter that a module put on a host object outlives the module's code.
std::shared_ptr<Filter> adoptFilter(Filter* f);
template <class F, class... A> std::shared_ptr<Filter> filter(A&&... a) {
  return adoptFilter(new F(std::forward<A>(a)...));
}

} // namespace qf
