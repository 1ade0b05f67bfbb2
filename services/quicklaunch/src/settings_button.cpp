#include "settings_button.hpp"

#include "qf/bitmap.hpp"
#include "qf/graphics.hpp"

namespace services::quicklaunch {
namespace {

constexpr double PI = 3.14159265358979323846;

// A deep-blue badge lit from above, with a soft shadow under it.
void drawBadge(qf::Graphics& g) {
  g.beginFill(0x000000, 0.22);
  g.drawRoundRect(4, 8, 64, 60, 20);
  g.endFill();
  qf::Gradient body{qf::GradientType::Linear, {{0x5B8DEF, 1, 0}, {0x2F55B8, 1, 255}},
                    qf::Graphics::gradientBox(64, 60, PI / 2, 4, 4)};
  g.beginGradientFill(body);
  g.drawRoundRect(4, 4, 64, 60, 20);
  g.endFill();
  qf::Gradient sheen{qf::GradientType::Linear, {{0xFFFFFF, 0.42, 0}, {0xFFFFFF, 0, 255}},
                     qf::Graphics::gradientBox(56, 22, PI / 2, 8, 6)};
  g.beginGradientFill(sheen);
  g.drawRoundRect(8, 6, 56, 22, 14);
  g.endFill();
}

// A phone whose screen shows a little rocket: the launcher on the lock screen.
void drawPhone(qf::Graphics& g) {
  g.lineStyle(2, 0x1B2F66, 1);
  g.beginFill(0xF4F7FF, 1);
  g.drawRoundRect(24, 14, 24, 42, 7);
  g.endFill();
  g.lineStyle();
  g.beginFill(0xFFB347, 1);
  g.moveTo(36, 22);
  g.curveTo(43, 30, 40, 40);
  g.lineTo(32, 40);
  g.curveTo(29, 30, 36, 22);
  g.endFill();
  g.beginFill(0xE8573C, 1);
  g.drawPolygon({{32, 36}, {28, 44}, {33, 41}});
  g.drawPolygon({{40, 36}, {44, 44}, {39, 41}});
  g.endFill();
  g.beginFill(0x2F55B8, 1);
  g.drawCircle(36, 30, 2.5);
  g.endFill();
  g.beginFill(0x1B2F66, 1);
  g.drawCircle(36, 51, 1.8);
  g.endFill();
}

} // namespace

std::shared_ptr<qf::Sprite> makeSettingsButton() {
  auto drawing = qf::make<qf::Shape>();
  drawBadge(drawing->graphics());
  drawPhone(drawing->graphics());
  auto picture = std::make_shared<qf::BitmapData>(SETTINGS_BUTTON_SIZE, SETTINGS_BUTTON_SIZE, true, 0x00000000);
  picture->draw(*drawing);

  auto button = qf::make<qf::Sprite>();
  button->name = "quickLaunchSettingsButton";
  button->buttonMode = true;
  button->addChild(qf::make<qf::Bitmap>(picture, qf::PixelSnapping::Auto, true));
  return button;
}

} // namespace services::quicklaunch
