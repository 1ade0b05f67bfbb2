#include "mail_button.hpp"

#include "qf/bitmap.hpp"
#include "qf/graphics.hpp"

namespace services::newsletter {
namespace {

constexpr double PI = 3.14159265358979323846;

// A coral badge, lit from above, with a soft shadow under it.
void drawBadge(qf::Graphics& g) {
  g.beginFill(0x000000, 0.22);
  g.drawRoundRect(4, 7, 76, 54, 22);
  g.endFill();
  qf::Gradient body{qf::GradientType::Linear, {{0xFF9A6B, 1, 0}, {0xE8573C, 1, 255}},
                    qf::Graphics::gradientBox(76, 54, PI / 2, 4, 3)};
  g.beginGradientFill(body);
  g.drawRoundRect(4, 3, 76, 54, 22);
  g.endFill();
  qf::Gradient sheen{qf::GradientType::Linear, {{0xFFFFFF, 0.45, 0}, {0xFFFFFF, 0, 255}},
                     qf::Graphics::gradientBox(68, 22, PI / 2, 8, 5)};
  g.beginGradientFill(sheen);
  g.drawRoundRect(8, 5, 68, 22, 16);
  g.endFill();
}

// A white envelope with its flap folded down.
void drawEnvelope(qf::Graphics& g) {
  g.lineStyle(2, 0xB8402B, 1);
  g.beginFill(0xFFFDF7, 1);
  g.drawRoundRect(22, 17, 40, 28, 6);
  g.endFill();
  g.lineStyle(2, 0xB8402B, 1);
  g.moveTo(23, 19);
  g.lineTo(42, 33);
  g.lineTo(61, 19);
  g.moveTo(23, 44);
  g.lineTo(36, 30);
  g.moveTo(61, 44);
  g.lineTo(48, 30);
}

} // namespace

std::shared_ptr<qf::Sprite> makeMailButton() {
  auto drawing = qf::make<qf::Shape>();
  drawBadge(drawing->graphics());
  drawEnvelope(drawing->graphics());
  auto picture = std::make_shared<qf::BitmapData>(MAIL_BUTTON_WIDTH, MAIL_BUTTON_HEIGHT, true, 0x00000000);
  picture->draw(*drawing);

  auto button = qf::make<qf::Sprite>();
  button->name = "emailButton";
  button->buttonMode = true;
  button->addChild(qf::make<qf::Bitmap>(picture, qf::PixelSnapping::Auto, true));
  return button;
}

} // namespace services::newsletter
