/*
 * Builds the scene description from grid arithmetic and one seeded sequence, along with helpers
 * for star outlines, text and the background. makeScene() fills groups, pictures, bitmaps and
 * texts in that order, and bitmaps refer to pictures by index.
 */
#include "scene.hpp"

#include "qf/graphics.hpp"

#include <cairo.h>
#include <cmath>

namespace bench {
namespace {

// A fixed sequence, the same on every run and every library.
class Sequence {
public:
  double next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits fit a double exactly, so the result stays below 1 and below(n) never reaches
    // n.
    return double(state_ >> 11) / double(1ull << 53);
  }
  double between(double lo, double hi) { return lo + (hi - lo) * next(); }
  int below(int n) { return int(next() * n); }

private:
  std::uint64_t state_ = 20240611;
};

constexpr std::uint32_t kPalette[] = {0xE63946, 0xF4A261, 0x2A9D8F, 0x264653, 0xE9C46A, 0x8AB17D};

std::shared_ptr<qf::BitmapData> makePicture(int size, std::uint32_t color) {
  auto shape = qf::make<qf::Shape>();
  // The last two stops share a colour and differ in alpha, so the rim fades out without changing
  // hue.
  qf::Gradient shine{qf::GradientType::Radial, {{0xFFFFFF, 1, 0}, {color, 1, 160}, {color, 0, 255}},
                     qf::Graphics::gradientBox(size, size)};
  shape->graphics().beginGradientFill(shine);
  shape->graphics().drawCircle(size / 2.0, size / 2.0, size / 2.0);
  auto root = qf::make<qf::Sprite>();
  root->addChild(shape);
  auto picture = std::make_shared<qf::BitmapData>(size, size, true, 0);
  picture->draw(*root);
  return picture;
}

} // namespace

std::vector<qf::Point> starPoints(double size) {
  std::vector<qf::Point> points;
  double r = size / 2;
  for (int i = 0; i < 10; ++i) {
    // Points lie 36 degrees apart from the top, odd ones at 0.45 of the radius: size 60 starts at
    // (30, 0), then about (37.9, 19.1).
    double a = -M_PI / 2 + i * M_PI / 5, k = i % 2 ? 0.45 : 1;
    points.push_back({r + r * k * std::cos(a), r + r * k * std::sin(a)});
  }
  return points;
}

SceneSpec makeScene() {
  // Every draw advances this sequence, so adding, removing or reordering one changes all the
  // random values after it.
  Sequence seq;
  SceneSpec s;
  for (int g = 0; g < 20; ++g) {
    // Five groups to a row: g = 7 lands at x 410, y 155.
    GroupSpec group{(g % 5) * 200.0 + 10, (g / 5) * 145.0 + 10, {}};
    for (int i = 0; i < 10; ++i) {
      auto kind = ShapeSpec::Kind(seq.below(3));
      auto fill = i % 4 == 0 ? ShapeSpec::Fill::Linear : i % 4 == 1 ? ShapeSpec::Fill::Radial : ShapeSpec::Fill::Solid;
      double line = i % 3 == 0 ? seq.between(1, 3) : 0;
      group.shapes.push_back({kind, seq.between(0, 140), seq.between(0, 90), seq.between(20, 60),
                              kPalette[seq.below(6)], kPalette[seq.below(6)], fill, line, 0x1D1D1D});
    }
    s.groups.push_back(group);
  }
  const int sizes[] = {32, 40, 48, 64};
  for (int p = 0; p < 4; ++p) s.pictures.push_back(makePicture(sizes[p], kPalette[p]));
  // Picture 64 is the largest, hence the margin. Every fifth bitmap is enlarged, which reaches all
  // four pictures in turn.
  for (int b = 0; b < 100; ++b)
    s.bitmaps.push_back({b % 4, std::floor(seq.between(0, kWidth - 64)), std::floor(seq.between(0, kHeight - 64)),
                         b % 5 == 0 ? 1.5 : 1});
  for (int t = 0; t < 20; ++t)
    s.texts.push_back({"", (t % 4) * 256.0 + 8, (t / 4) * 120.0 + 60, t % 2 ? 18.0 : 24.0, 0x101010});
  for (std::size_t t = 0; t < s.texts.size(); ++t) s.texts[t].text = textAt(s, t, 0);
  return s;
}

std::string textAt(const SceneSpec&, std::size_t t, int revision) {
  const char* words[] = {"Score", "Level", "Bonus", "Time left", "Best", "Combo", "Moves", "Stars"};
  // Labels repeat after eight, but numbers differ: t = 10 at revision 0 reads "Bonus: 2370
  // points".
  return std::string(words[t % 8]) + ": " + std::to_string(1000 + int(t) * 137 + revision) + " points";
}

void clearFrame(cairo_t* cr) {
  cairo_save(cr);
  // SOURCE replaces the old pixels instead of blending, and the save and restore keep the caller's
  // operator and colour.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, 0.96, 0.94, 0.9);
  cairo_paint(cr);
  cairo_restore(cr);
}

} // namespace bench
