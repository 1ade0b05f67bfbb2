// The small symbols the game creates while it runs.
#include "art/art.hpp"
#include "art/drawing.hpp"
#include "art/layout.hpp"
#include "art/palette.hpp"

#include "qf/filters.hpp"

namespace wordgame::art {

// Draws three sprites from code: the dash under a hidden letter, the pill that announces won
// seconds, and the cover shown while the game is paused. Each call builds a new sprite, so a
// caller can move or remove its own without changing another. Shapes go down from back to front,
// because later fills cover earlier ones. The dash and the pill take no pointer input.
std::shared_ptr<qf::Sprite> makeUnderline() {
  auto line = std::make_shared<qf::Sprite>();
  qf::Graphics& g = line->graphics();
  g.beginFill(WOOD_DEEP, 0.85);
  g.drawRoundRect(0, 0, UNDERLINE_WIDTH, 4, 4);
  g.endFill();
  line->mouseEnabled = false;
  return line;
}

// The pill spans -46 to 46 and -22 to 22, so the position a caller gives it is its middle.
std::shared_ptr<qf::Sprite> makeBonus() {
  auto bonus = std::make_shared<qf::Sprite>();
  qf::Graphics& g = bonus->graphics();
  softShadow(g, -46, -22, 92, 44, 22, 0.35);
  g.beginFill(BERRY_DEEP);
  g.drawRoundRect(-46, -22, 92, 44, 44);
  g.endFill();
  g.beginGradientFill(verticalGradient(shade(SUN, 0.45), SUN_DEEP, -43, -19, 86, 38));
  g.drawRoundRect(-43, -19, 86, 38, 38);
  g.endFill();
  // GameMC::showBonus finds this label by the name "btext" and replaces the "+0s".
  auto text = centredLabel("+0s", {ROUNDED_FONT, 26, BERRY_DEEP}, -46, -22, 92, 44);
  text->name = "btext";
  bonus->addChild(text);
  bonus->mouseEnabled = false;
  bonus->mouseChildren = false;
  return bonus;
}

std::shared_ptr<qf::Sprite> makePausedClip() {
  auto cover = std::make_shared<qf::Sprite>();
  qf::Graphics& g = cover->graphics();
  g.beginFill(JUNGLE_DEEP, 0.82);
  g.drawRect(0, 0, 1024, 600);
  g.endFill();
  softShadow(g, 332, 170, 360, 260, 30, 0.4);
  g.beginGradientFill(verticalGradient(CREAM, PARCHMENT, 332, 170, 360, 260));
  g.drawRoundRect(332, 170, 360, 260, 60);
  g.endFill();
  g.lineStyle(4, WOOD, 1);
  g.drawRoundRect(334, 172, 356, 256, 56);
  g.lineStyle();
  // The big play button.
  g.beginFill(SUN_DEEP);
  // This darker disc reaches down to y 310 and the lit one only to 304, which leaves a rim below
  // it.
  g.drawCircle(512, 262, 48);
  g.endFill();
  g.beginGradientFill(litSphere(shade(SUN, 0.5), SUN, SUN_DEEP, 464, 210, 96, 96));
  g.drawCircle(512, 258, 46);
  g.endFill();
  g.beginFill(WHITE);
  g.drawPolygon({{498, 234}, {498, 282}, {538, 258}});
  g.endFill();
  cover->addChild(centredLabel("Paused", {ROUNDED_FONT, 44, BERRY}, 332, 312, 360, 56));
  cover->addChild(centredLabel("Tap anywhere to resume", {BODY_FONT, 20, INK, false}, 332, 370, 360, 34));
  return cover;
}

} // namespace wordgame::art
