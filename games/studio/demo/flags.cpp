/*
 * Paints small flags from rectangles, discs, stars and lines, and offers them as a clip with one
 * flag per frame. flagClip() gives every frame a maker that calls flag(), which looks the frame
 * number up in painters() and falls back to plain grey when there is none. Painters work from the
 * flag's top left corner and paint only the field; the shadow beneath and the outline on top are
 * common to all and come from flag().
 */
#include "flags.hpp"

#include "qf/graphics.hpp"

#include <cmath>
#include <functional>
#include <map>

namespace studiodemo::art {
namespace {

constexpr double W = FLAG_W, H = FLAG_H;

void rect(qf::Graphics& g, std::uint32_t c, double x, double y, double w, double h) {
  g.beginFill(c);
  g.drawRect(x, y, w, h);
  g.endFill();
}
// Each band is 0.5 longer than its share so that no seam shows; the next band covers the excess.
// Three upright bands on a width of 36 are 12 apart and 12.5 wide, and the last one's overhang
// lies under the outline that flag() draws.
void bands(qf::Graphics& g, std::initializer_list<std::uint32_t> colours, bool vertical) {
  double n = double(colours.size()), i = 0;
  for (auto c : colours) {
    if (vertical) rect(g, c, W * i / n, 0, W / n + 0.5, H);
    else rect(g, c, 0, H * i / n, W, H / n + 0.5);
    ++i;
  }
}
void star(qf::Graphics& g, std::uint32_t c, double cx, double cy, double r) {
  std::vector<qf::Point> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart, starting straight up because y grows downwards. Even ones lie
    // at r and odd ones at 0.42 r, so r = 4.5 gives inner corners at 1.89.
    double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.42 : r;
    pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  g.beginFill(c);
  g.drawPolygon(pts);
  g.endFill();
}
void disc(qf::Graphics& g, std::uint32_t c, double cx, double cy, double r) {
  g.beginFill(c);
  g.drawCircle(cx, cy, r);
  g.endFill();
}

// Built on the first call and shared afterwards. The keys are frame numbers and leave gaps: 9 to
// 12, for instance, have no painter.
const std::map<int, std::function<void(qf::Graphics&)>>& painters() {
  static const std::map<int, std::function<void(qf::Graphics&)>> p{
      {1, [](qf::Graphics& g) { // BR
         rect(g, 0x229E45, 0, 0, W, H);
         g.beginFill(0xF8E509);
         g.drawPolygon({{W / 2, 2.5}, {W - 3, H / 2}, {W / 2, H - 2.5}, {3, H / 2}});
         g.endFill();
         disc(g, 0x2B49A3, W / 2, H / 2, 5.5);
       }},
      {2, [](qf::Graphics& g) { bands(g, {0xAE1C28, 0xFFFFFF, 0x21468B}, false); }}, // NL
      {3, [](qf::Graphics& g) { // CN
         rect(g, 0xDE2910, 0, 0, W, H);
         star(g, 0xFFDE00, 7, 7, 4.5);
         for (auto [x, y] : std::initializer_list<std::pair<double, double>>{{13, 3}, {15, 6}, {15, 9.5}, {13, 12}}) star(g, 0xFFDE00, x, y, 1.5);
       }},
      {4, [](qf::Graphics& g) { bands(g, {0x000000, 0xDD0000, 0xFFCE00}, false); }}, // DE
      {5, [](qf::Graphics& g) { // ES
         rect(g, 0xAA151B, 0, 0, W, H);
         rect(g, 0xF1BF00, 0, H / 4, W, H / 2);
       }},
      {6, [](qf::Graphics& g) { bands(g, {0x0055A4, 0xFFFFFF, 0xEF4135}, true); }}, // FR
      {7, [](qf::Graphics& g) { // IN
         bands(g, {0xFF9933, 0xFFFFFF, 0x138808}, false);
         g.lineStyle(1.2, 0x000080);
         g.drawCircle(W / 2, H / 2, 3.4);
         g.lineStyle();
         disc(g, 0x000080, W / 2, H / 2, 0.9);
       }},
      {8, [](qf::Graphics& g) { bands(g, {0x009246, 0xFFFFFF, 0xCE2B37}, true); }}, // IT
      {13, [](qf::Graphics& g) { // PT
         rect(g, 0xDA291C, 0, 0, W, H);
         rect(g, 0x046A38, 0, 0, W * 0.4, H);
         disc(g, 0xFFE900, W * 0.4, H / 2, 5);
         disc(g, 0xDA291C, W * 0.4, H / 2, 3);
       }},
      {14, [](qf::Graphics& g) { bands(g, {0xFFFFFF, 0x0039A6, 0xD52B1E}, false); }}, // RU
      {17, [](qf::Graphics& g) { // EN
         rect(g, 0x012169, 0, 0, W, H);
         // Order matters: white diagonals, thinner red ones on top, then the white cross over both
         // and the red one over that. A red bar of 4.8 on a white one of 8 leaves 1.6 of white on
         // each side.
         g.lineStyle(4.5, 0xFFFFFF, 1, qf::CapsStyle::None);
         g.moveTo(0, 0);
         g.lineTo(W, H);
         g.moveTo(W, 0);
         g.lineTo(0, H);
         g.lineStyle(1.6, 0xC8102E, 1, qf::CapsStyle::None);
         g.moveTo(0, 0);
         g.lineTo(W, H);
         g.moveTo(W, 0);
         g.lineTo(0, H);
         g.lineStyle();
         rect(g, 0xFFFFFF, W / 2 - 4, 0, 8, H);
         rect(g, 0xFFFFFF, 0, H / 2 - 4, W, 8);
         rect(g, 0xC8102E, W / 2 - 2.4, 0, 4.8, H);
         rect(g, 0xC8102E, 0, H / 2 - 2.4, W, 4.8);
       }},
      {18, [](qf::Graphics& g) { // US
         for (int i = 0; i < 13; ++i) rect(g, i % 2 ? 0xFFFFFF : 0xB22234, 0, H * i / 13, W, H / 13 + 0.3);
         rect(g, 0x3C3B6E, 0, 0, W * 0.42, H * 7 / 13);
         g.beginFill(0xFFFFFF);
         for (int r = 0; r < 4; ++r)
           for (int c = 0; c < 5; ++c) g.drawCircle(2 + c * 2.8 + (r % 2) * 1.4, 1.8 + r * 3, 0.6);
         g.endFill();
       }},
      {21, [](qf::Graphics& g) { // MX
         bands(g, {0x006847, 0xFFFFFF, 0xCE1126}, true);
         disc(g, 0x8C5A2B, W / 2, H / 2, 3);
       }},
      {22, [](qf::Graphics& g) { // ARG
         bands(g, {0x74ACDF, 0xFFFFFF, 0x74ACDF}, false);
         disc(g, 0xF6B40E, W / 2, H / 2, 2.8);
       }},
      {23, [](qf::Graphics& g) { bands(g, {0xFFFFFF, 0xDC143C}, false); }}, // POL
      {24, [](qf::Graphics& g) { // TUR
         rect(g, 0xE30A17, 0, 0, W, H);
         disc(g, 0xFFFFFF, 13, H / 2, 6);
         // The crescent is made by covering, not cutting: this disc has the field's colour and
         // reaches from x 9.8 to 19.4, past the white one's right edge at 19, which leaves a
         // sickle 2.8 thick on the left.
         disc(g, 0xE30A17, 14.6, H / 2, 4.8);
         star(g, 0xFFFFFF, 21, H / 2, 3);
       }},
  };
  return p;
}

std::shared_ptr<qf::Shape> flag(int frame) {
  auto s = std::make_shared<qf::Shape>();
  auto& g = s->graphics();
  g.beginFill(0x000000, 0.3);
  g.drawRect(1, 1.5, W, H);
  g.endFill();
  auto it = painters().find(frame);
  if (it != painters().end()) it->second(g);
  else rect(g, 0xB0B6BA, 0, 0, W, H);
  g.lineStyle(1, 0x000000, 0.35);
  g.drawRect(0, 0, W, H);
  g.lineStyle();
  return s;
}

} // namespace

std::shared_ptr<qf::MovieClip> flagClip() {
  auto t = std::make_shared<qf::Timeline>();
  t->totalFrames = 24;
  for (int frame = 1; frame <= 24; ++frame) {
    t->stopFrames.push_back(frame);
    qf::Placement p;
    p.depth = 1;
    p.from = p.to = frame;
    p.create = [frame] { return flag(frame); };
    t->placements.push_back(std::move(p));
  }
  auto clip = std::make_shared<qf::MovieClip>(t);
  // Holds the clip on its frame until something moves it.
  clip->stop();
  return clip;
}

} // namespace studiodemo::art
