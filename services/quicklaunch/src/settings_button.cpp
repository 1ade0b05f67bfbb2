#include "settings_button.hpp"

#include "services/badgebutton/badge_button.hpp"

#include "qf/graphics.hpp"

namespace services::quicklaunch {
namespace {

// A deep-blue badge, lit from above, under the picture.
constexpr BadgeLook BADGE{.width = SETTINGS_BUTTON_SIZE, .height = SETTINGS_BUTTON_SIZE, .top = 4, .badgeWidth = 64,
                          .badgeHeight = 60, .corner = 20, .light = 0x5B8DEF, .deep = 0x2F55B8, .sheen = 0.42};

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
  return makeBadgeButton("quickLaunchSettingsButton", BADGE, drawPhone);
}

} // namespace services::quicklaunch
