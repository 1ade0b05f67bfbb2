#include "mail_button.hpp"

#include "services/badgebutton/badge_button.hpp"

#include "qf/graphics.hpp"

namespace services::newsletter {
namespace {

// A coral badge, lit from above, under the picture.
constexpr BadgeLook BADGE{.width = MAIL_BUTTON_WIDTH, .height = MAIL_BUTTON_HEIGHT, .top = 3, .badgeWidth = 76,
                          .badgeHeight = 54, .corner = 22, .light = 0xFF9A6B, .deep = 0xE8573C, .sheen = 0.45};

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
  return makeBadgeButton("emailButton", BADGE, drawEnvelope);
}

} // namespace services::newsletter
