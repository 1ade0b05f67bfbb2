// The clock figure: a berry hanging from a vine over a jar of jam, sinking
// as the clock runs down.
#include "art/art.hpp"
#include "art/drawing.hpp"
#include "art/palette.hpp"
#include "art/push_button.hpp"

#include "qf/text.hpp"

#include <algorithm>

namespace wordgame::art {
namespace {

// The outline starts and ends at the stem (x, y), with the tip length pixels to the left or right.
// The control points lie width above and 0.6 width below, so the upper edge bulges more.
void leaf(qf::Graphics& g, double x, double y, double length, double width, bool left, std::uint32_t color) {
  double dir = left ? -1 : 1;
  g.beginFill(color);
  g.moveTo(x, y);
  g.curveTo(x + dir * length * 0.5, y - width, x + dir * length, y);
  g.curveTo(x + dir * length * 0.5, y + width * 0.6, x, y);
  g.endFill();
}

} // namespace

std::shared_ptr<qf::Sprite> makeRope() {
  auto rope = std::make_shared<qf::Sprite>();
  qf::Graphics& g = rope->graphics();
  // Equals MAN_DROP in layout.hpp, so at full scale the rope is as long as the figure's whole way
  // down; change both together.
  constexpr double length = 253;
  g.lineStyle(6, 0x4C7628);
  g.moveTo(0, 0);
  // Eleven curves bend left and right in turn, each 24 long except the last, which starts at 240
  // and is cut to end at 253 instead of 264.
  for (int i = 0; i * 24 < length; ++i) g.curveTo(i % 2 ? 3 : -3, i * 24 + 12, 0, std::min(length, i * 24 + 24.0));
  g.lineStyle(2, LEAF_LIGHT, 0.7);
  g.moveTo(-1, 0);
  g.lineTo(-1, length);
  g.lineStyle();
  // Five leaves hang from 46 to 230 down the rope; odd ones point right and even ones left.
  for (int i = 1; i * 46 < length; ++i) leaf(g, i % 2 ? 2 : -2, i * 46, 16, 7, i % 2 == 0, i % 2 ? LEAF : LEAF_LIGHT);
  rope->mouseEnabled = false;
  return rope;
}

std::shared_ptr<qf::Sprite> makeMan() {
  auto man = std::make_shared<qf::Sprite>();
  qf::Graphics& g = man->graphics();
  // Stem and leaves where the vine holds the berry.
  g.lineStyle(4, WOOD_DEEP);
  g.moveTo(0, -16);
  g.curveTo(3, -6, 0, 8);
  g.lineStyle();
  leaf(g, 0, 6, 24, 9, true, LEAF);
  leaf(g, 0, 4, 26, 10, false, LEAF_LIGHT);
  // The berry.
  softShadow(g, -40, 12, 80, 80, 40, 0.25);
  // The gradient box is the circle's bounding box: centre 48 less radius 42 gives its top edge, 6.
  g.beginGradientFill(litSphere(BERRY_LIGHT, BERRY, BERRY_DEEP, -42, 6, 84, 84));
  g.drawCircle(0, 48, 42);
  g.endFill();
  g.beginFill(BERRY_DEEP);
  g.drawPolygon({{0, 4}, {5, 11}, {13, 10}, {8, 16}, {10, 23}, {0, 19}, {-10, 23}, {-8, 16}, {-13, 10}, {-5, 11}});
  g.endFill();
  g.beginFill(WHITE, 0.45);
  g.drawEllipse(-30, 20, 18, 11);
  g.endFill();
  // Face.
  for (double side : {-1.0, 1.0}) {
    g.beginFill(WHITE);
    g.drawEllipse(side * 14 - 8, 29, 16, 18);
    g.endFill();
    g.beginFill(INK);
    // The offset of 1 is not multiplied by side, so both pupils look the same way instead of being
    // mirrored.
    g.drawCircle(side * 14 + 1, 40, 4.5);
    g.endFill();
    g.beginFill(WHITE);
    g.drawCircle(side * 14 + 2.5, 38, 1.6);
    g.endFill();
    g.beginFill(0xFF8FC8, 0.45);
    g.drawCircle(side * 27, 52, 6);
    g.endFill();
  }
  g.lineStyle(2.5, BERRY_DEEP);
  g.moveTo(-7, 52);
  g.curveTo(0, 58, 7, 52);
  g.lineStyle();
  // The clock plate on its belly.
  g.beginFill(BERRY_DEEP, 0.5);
  g.drawRoundRect(-31, 63, 62, 25, 16);
  g.endFill();
  g.beginFill(CREAM);
  g.drawRoundRect(-30, 61, 60, 24, 16);
  g.endFill();
  auto time = centredLabel("1:30", {ROUNDED_FONT, 18, INK}, -30, 61, 60, 24);
  time->name = "time";
  man->addChild(time);

  // Starting at minus half its width of 58 centres the button, just below the berry's lower edge
  // at 90.
  man->addChild(placedButton("btnEndGame", "End", PushButton::Style{58, 26, CORAL, 12, 15}, -29, 94));
  return man;
}

} // namespace wordgame::art
