#pragma once
// A busy 1024 by 600 frame described once, so the display tree and the
// direct cairo drawing draw exactly the same things.
#include "qf/bitmap.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace bench {

constexpr int kWidth = 1024, kHeight = 600;

struct ShapeSpec {
  enum class Kind { RoundRect, Circle, Star } kind;
  double x, y, size;  // within its group
  std::uint32_t color, color2;
  enum class Fill { Solid, Linear, Radial } fill;
  double lineWidth;   // 0: no line
  std::uint32_t lineColor;
};

struct GroupSpec {
  double x, y;
  std::vector<ShapeSpec> shapes;
};

struct BitmapSpec {
  int picture;
  double x, y, scale;
};

struct TextSpec {
  std::string text;
  double x, y, size;
  std::uint32_t color;
};

struct SceneSpec {
  std::vector<GroupSpec> groups;  // 20 groups of 10 shapes
  std::vector<std::shared_ptr<qf::BitmapData>> pictures;
  std::vector<BitmapSpec> bitmaps;  // 100
  std::vector<TextSpec> texts;      // 20
};

SceneSpec makeScene();
// The points of a five-pointed star filling a size by size box.
std::vector<qf::Point> starPoints(double size);

// Both renderers start each frame from this background.
void clearFrame(cairo_t* cr);

} // namespace bench

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo_pattern cairo_pattern_t;

namespace bench {

// The frame as a display tree: groups of shapes, bitmaps, text fields.
std::shared_ptr<qf::DisplayObject> buildTree(const SceneSpec& s);

// The frame drawn by hand with cairo and Pango, with its gradients and text
// layouts made up front as a hand-written renderer would keep them.
class DirectScene {
public:
  explicit DirectScene(const SceneSpec& s);
  ~DirectScene();
  DirectScene(const DirectScene&) = delete;
  DirectScene& operator=(const DirectScene&) = delete;
  void draw(cairo_t* cr) const;

private:
  const SceneSpec& spec_;
  std::vector<std::vector<cairo_pattern_t*>> gradients_;  // null for solid fills
  std::vector<PangoLayout*> layouts_;
};

} // namespace bench
