/*
 * Paints a badge and the caller's picture into one shape, renders that once into a transparent
 * bitmap, and returns a sprite showing the bitmap. The order of painting matters: shadow, body,
 * gloss and then the picture, each covering what came before.
 */
#include "services/badgebutton/badge_button.hpp"

#include "qf/bitmap.hpp"

#include <numbers>

namespace services {
namespace {

constexpr double LEFT = 4;
constexpr double SHADOW_DROP = 4;
constexpr double SHEEN_INSET = 4, SHEEN_TOP = 2, SHEEN_HEIGHT = 22;

void drawBadge(qf::Graphics& g, const BadgeLook& look) {
  // Painted first and 4 lower than the body, which then hides all but its bottom edge.
  g.beginFill(0x000000, 0.22);
  g.drawRoundRect(LEFT, look.top + SHADOW_DROP, look.badgeWidth, look.badgeHeight, look.corner);
  g.endFill();
  // The quarter turn makes the gradient run from top to bottom instead of left to right.
  qf::Gradient body{qf::GradientType::Linear, {{look.light, 1, 0}, {look.deep, 1, 255}},
                    qf::Graphics::gradientBox(look.badgeWidth, look.badgeHeight, std::numbers::pi / 2, LEFT, look.top)};
  g.beginGradientFill(body);
  g.drawRoundRect(LEFT, look.top, look.badgeWidth, look.badgeHeight, look.corner);
  g.endFill();
  // Inset on both sides: a badge 60 wide spans 4 to 64, and its gloss, 52 wide, spans 8 to 60.
  double sheenX = LEFT + SHEEN_INSET, sheenY = look.top + SHEEN_TOP, sheenW = look.badgeWidth - 2 * SHEEN_INSET;
  // White throughout; only its opacity falls, from `sheen` to nothing.
  qf::Gradient sheen{qf::GradientType::Linear, {{0xFFFFFF, look.sheen, 0}, {0xFFFFFF, 0, 255}},
                     qf::Graphics::gradientBox(sheenW, SHEEN_HEIGHT, std::numbers::pi / 2, sheenX, sheenY)};
  g.beginGradientFill(sheen);
  g.drawRoundRect(sheenX, sheenY, sheenW, SHEEN_HEIGHT, look.corner - 6);
  g.endFill();
}

} // namespace

std::shared_ptr<qf::Sprite> makeBadgeButton(const std::string& name, const BadgeLook& look,
                                            const std::function<void(qf::Graphics&)>& picture) {
  auto drawing = qf::make<qf::Shape>();
  drawBadge(drawing->graphics(), look);
  picture(drawing->graphics());
  // Whatever is drawn beyond this size is cut off, so the look's width and height must leave room
  // for the shadow too.
  auto bitmap = std::make_shared<qf::BitmapData>(look.width, look.height, true, 0x00000000);
  bitmap->draw(*drawing);

  auto button = qf::make<qf::Sprite>();
  button->name = name;
  button->buttonMode = true;
  button->addChild(qf::make<qf::Bitmap>(bitmap, qf::PixelSnapping::Auto, true));
  return button;
}

} // namespace services
