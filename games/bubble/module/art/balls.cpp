// The balls with their marks, the win star, the slider thumb.
#include "art/art.hpp"
#include "art/drawing.hpp"
#include "art/palette.hpp"

#include <cmath>
#include <numbers>

namespace bubble::art {
namespace {

// Outer and inner corners alternate at equal angles: five tips give ten points 36 degrees apart.
// As y grows downward, the default turn of minus a quarter circle puts the first tip at the top.
std::vector<qf::Point> starPoints(double outer, double inner, int tips, double turn = -std::numbers::pi / 2) {
  std::vector<qf::Point> points;
  for (int i = 0; i < 2 * tips; ++i) {
    double a = turn + i * std::numbers::pi / tips, r = i % 2 ? inner : outer;
    points.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  return points;
}

// Each colour's own mark, drawn light on the ball: a dot, a star, a
// diamond, a triangle, a heart, a square and a cross.
void mark(qf::Graphics& g, int type) {
  // One fill is opened for whichever shape the switch picks and closed after it, so a new mark
  // needs no fill of its own.
  g.beginFill(WHITE, 0.82);
  switch (type) {
  case 0: g.drawCircle(0, 1, 4.2); break;
  case 1: g.drawPolygon(starPoints(6.5, 2.8, 5)); break;
  case 2: g.drawPolygon({{0, -6}, {5, 1}, {0, 7}, {-5, 1}}); break;
  case 3: g.drawPolygon({{0, -5.5}, {6, 5}, {-6, 5}}); break;
  case 4:
    // The heart starts and ends at its lower tip, (0, 6); the right half repeats the left with x
    // negated.
    g.moveTo(0, 6);
    g.curveTo(-8, 0, -5, -3.5);
    g.curveTo(-2, -6, 0, -2.5);
    g.curveTo(2, -6, 5, -3.5);
    g.curveTo(8, 0, 0, 6);
    break;
  case 5: g.drawRoundRect(-4.5, -3.5, 9, 9, 3); break;
  default:
    g.drawPolygon({{-2, -6}, {2, -6}, {2, -1}, {6, -1}, {6, 3}, {2, 3}, {2, 7}, {-2, 7}, {-2, 3}, {-6, 3}, {-6, -1}, {-2, -1}});
    break;
  }
  g.endFill();
}

} // namespace

std::shared_ptr<qf::Sprite> makeBall(int type) {
  auto ball = std::make_shared<qf::Sprite>();
  ball->mouseEnabled = false;
  ball->mouseChildren = false;
  // The colour wraps round at the palette's end, but the mark takes the type as given, and a type
  // without a case gets the cross.
  std::uint32_t base = BALL[std::size_t(type) % BALL.size()];
  qf::Graphics& g = ball->graphics();
  // The dark disc of radius 15 shows as a rim one unit wide around the lit disc of radius 14.
  g.beginFill(shade(base, -0.55));
  g.drawCircle(0, 0, 15);
  g.endFill();
  g.beginGradientFill(litSphere(shade(base, 0.55), base, shade(base, -0.4), -14, -14, 28, 28));
  g.drawCircle(0, 0, 14);
  g.endFill();
  mark(g, type);
  // The gloss comes after the mark so that it lies over both ball and mark.
  g.beginGradientFill(verticalGradient(WHITE, WHITE, -9, -12, 14, 9, 0.75, 0.05));
  g.drawEllipse(-9, -12, 13, 8);
  g.endFill();
  return ball;
}

std::shared_ptr<qf::Sprite> makeStar() {
  auto star = std::make_shared<qf::Sprite>();
  star->mouseEnabled = false;
  qf::Graphics& g = star->graphics();
  g.beginFill(GOLD, 0.35);
  g.drawCircle(0, 0, 14);
  g.endFill();
  // The larger, deeper star stays visible around the lighter one drawn next and serves as its
  // outline.
  g.beginFill(GOLD_DEEP);
  g.drawPolygon(starPoints(13.5, 6, 5));
  g.endFill();
  g.beginFill(0xFFE58A);
  g.drawPolygon(starPoints(11, 4.8, 5));
  g.endFill();
  g.beginFill(WHITE, 0.8);
  g.drawCircle(-2.5, -3, 2.2);
  g.endFill();
  return star;
}

std::shared_ptr<qf::Sprite> makeThumb() {
  auto thumb = std::make_shared<qf::Sprite>();
  thumb->buttonMode = true;
  thumb->mouseChildren = false;
  qf::Graphics& g = thumb->graphics();
  softShadow(g, -13, -13, 26, 26, 13, 0.35);
  // Set 1.5 lower than the lit disc, this dark one shows beneath it as an edge and makes the thumb
  // look raised.
  g.beginFill(shade(GOLD, -0.45));
  g.drawCircle(0, 1.5, 13);
  g.endFill();
  g.beginGradientFill(litSphere(0xFFF0B8, GOLD, GOLD_DEEP, -12, -12, 24, 24));
  g.drawCircle(0, 0, 12);
  g.endFill();
  g.beginFill(WHITE, 0.6);
  g.drawEllipse(-6, -9, 9, 5);
  g.endFill();
  return thumb;
}

} // namespace bubble::art
