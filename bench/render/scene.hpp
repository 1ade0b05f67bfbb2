#pragma once
// A busy 1024 by 600 frame described once, so the display tree and the
// direct cairo drawing draw exactly the same things.
#include "qf/bitmap.hpp"
#include "qf/display.hpp"
#include "qf/text.hpp"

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

// How a frame differs from the scene as described.
struct Motion {
  double shapeShift = 0;  // added to every group's x: by fractions of a pixel, shapes keep their pictures
  double bitmapShift = 0; // added to every bitmap's x
  int textRevision = 0;   // above 0 every text reads differently
};
// What text `t` reads at `revision`.
std::string textAt(const SceneSpec& s, std::size_t t, int revision);
// The points of a five-pointed star filling a size by size box.
std::vector<qf::Point> starPoints(double size);

// Both renderers start each frame from this background.
void clearFrame(cairo_t* cr);

} // namespace bench

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo_pattern cairo_pattern_t;
typedef struct _cairo_surface cairo_surface_t;

namespace bench {

// The frame as a display tree: groups of shapes, bitmaps, text fields.
class TreeScene {
public:
  explicit TreeScene(const SceneSpec& s);
  std::shared_ptr<qf::DisplayObject> root() const { return root_; }
  void apply(const Motion& m);

private:
  const SceneSpec& spec_;
  std::shared_ptr<qf::Sprite> root_;
  std::vector<std::shared_ptr<qf::DisplayObject>> groups_, bitmaps_;
  std::vector<std::shared_ptr<qf::TextField>> texts_;
};

// The frame drawn by hand with cairo and Pango, with the runtime's font map,
// and with the caching a careful hand-written renderer would do, which is
// the display tree's: gradients and text layouts made up front, every shape
// rasterised once on whole pixels and blitted wherever it moves, text shown
// from its layout.
class DirectScene {
public:
  explicit DirectScene(const SceneSpec& s);
  ~DirectScene();
  DirectScene(const DirectScene&) = delete;
  DirectScene& operator=(const DirectScene&) = delete;
  // With `clip` (device pixels), only what meets it is drawn, clipped to it.
  void draw(cairo_t* cr, const Motion& m, const qf::Rect* clip = nullptr);

private:
  struct Picture {
    cairo_surface_t* surface = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
  };
  void drawShape(cairo_t* cr, std::size_t g, std::size_t i, double x, double y) const;
  const SceneSpec& spec_;
  std::vector<std::vector<cairo_pattern_t*>> gradients_; // null for solid fills
  std::vector<std::vector<Picture>> still_;             // each shape at its place in the scene
  std::vector<PangoLayout*> layouts_;
  std::vector<int> shownRevision_;
};

} // namespace bench
