/*
 * Paints a small picture in code and wraps it in a clickable sprite with a count on top. The
 * constructor builds the sprite once: the picture goes in first, the text field over it, and the
 * click is passed to the caller's function. After that, setCount() changes the text, while show()
 * and hide() put the sprite on the stage or take it off. No separate flag is kept, as having a
 * parent is what counts as shown.
 */
#include "rewards_button.hpp"

#include "services/port/host_port.hpp"

#include "qf/bitmap.hpp"
#include "qf/filters.hpp"
#include "qf/graphics.hpp"
#include "qf/input_events.hpp"
#include "qf/stage.hpp"

#include <cmath>

namespace services {
namespace {

// The side of the square bitmap. The art has to stay inside it: the bubble's rim reaches furthest,
// to 85 + 22 = 107 across and 84 + 22 = 106 down.
constexpr int PICTURE_SIZE = 110;
constexpr double PI = 3.14159265358979;
constexpr std::uint32_t BUBBLE = 0xE03A3E, BUBBLE_RIM = 0xFFFFFF, SHADOW = 0x000000;

// A treasure chest with a gold band: rewards to open.
void drawChest(qf::Graphics& g) {
  g.beginFill(SHADOW, 0.25);
  g.drawEllipse(10, 84, 80, 14);
  g.endFill();
  // The gradient's 44 and 46 match the top and height of the rectangle below, so a change to one
  // needs the other. The lid and the band are paired the same way.
  g.beginGradientFill(qf::verticalGradient(0xB8733A, 0x7A4520, 0, 44, PICTURE_SIZE, 46));
  g.drawRoundRect(12, 44, 76, 46, 10);
  g.endFill();
  g.beginGradientFill(qf::verticalGradient(0xD08A48, 0x94572A, 0, 14, PICTURE_SIZE, 34));
  g.drawRoundRect(12, 14, 76, 36, 26, 18);
  g.endFill();
  g.beginFill(0xFFFFFF, 0.18);
  g.drawRoundRect(18, 18, 64, 8, 8);
  g.endFill();
  g.beginGradientFill(qf::verticalGradient(0xFFE27A, 0xE0A91E, 0, 40, PICTURE_SIZE, 12));
  // Drawn after body and lid to cover their seam: the body starts at 44, the lid ends at 50, and
  // this band spans 42 to 52.
  g.drawRect(12, 42, 76, 10);
  g.drawRect(44, 14, 12, 76);
  g.endFill();
  g.beginFill(0x6B4A10);
  g.drawRoundRect(45, 50, 10, 14, 4);
  g.endFill();
}

// A five-pointed star in a ring: points to collect.
void drawStar(qf::Graphics& g) {
  g.beginFill(SHADOW, 0.25);
  g.drawCircle(50, 54, 44);
  g.endFill();
  g.beginGradientFill(qf::verticalGradient(0x7B5CD6, 0x4A2F9E, 0, 6, PICTURE_SIZE, 88));
  g.drawCircle(50, 50, 44);
  g.endFill();
  g.beginFill(0xFFFFFF, 0.14);
  g.drawEllipse(22, 12, 56, 26);
  g.endFill();
  std::vector<qf::Point> points;
  // Ten corners, 36 degrees apart, alternate between the tips at radius 32 and the notches at 14.
  // The start at -PI / 2 points up, since y grows downward: i = 0 gives (50, 20) and i = 5 gives
  // the lower notch at (50, 66).
  for (int i = 0; i < 10; ++i) {
    double radius = i % 2 ? 14 : 32;
    double angle = -PI / 2 + i * PI / 5;
    points.push_back({50 + radius * std::cos(angle), 52 + radius * std::sin(angle)});
  }
  g.beginGradientFill(qf::verticalGradient(0xFFE98A, 0xF2B021, 0, 20, PICTURE_SIZE, 64));
  g.drawPolygon(points);
  g.endFill();
}

// The bubble the count sits in, under the count text's place (65, 70; 40 wide).
void drawBubble(qf::Graphics& g) {
  g.beginFill(BUBBLE_RIM);
  // The centre x is the middle of the count field, 65 + 40 / 2 = 85. The smaller disc of radius 19
  // drawn over this one leaves a white rim 3 wide.
  g.drawCircle(85, 84, 22);
  g.endFill();
  g.beginGradientFill(qf::verticalGradient(0xF2575B, BUBBLE, 0, 64, PICTURE_SIZE, 40));
  g.drawCircle(85, 84, 19);
  g.endFill();
}

std::shared_ptr<qf::BitmapData> drawPicture(RewardsButton::Look look) {
  auto picture = std::make_shared<qf::BitmapData>(PICTURE_SIZE, PICTURE_SIZE, true, 0);
  qf::Shape art;
  if (look == RewardsButton::Look::Chest) drawChest(art.graphics());
  else drawStar(art.graphics());
  drawBubble(art.graphics());
  picture->draw(art);
  return picture;
}

} // namespace

std::shared_ptr<qf::BitmapData> rewardsPicture(RewardsButton::Look look) { return drawPicture(look); }

RewardsButton::RewardsButton(HostPort& port, Look look, std::function<void()> onClick)
    : port_(port), sprite_(qf::make<qf::Sprite>()), count_(qf::make<qf::TextField>()) {
  sprite_->name = "rewardsButton";
  sprite_->buttonMode = true;
  sprite_->addChild(qf::make<qf::Bitmap>(rewardsPicture(look), qf::PixelSnapping::Auto, true));
  count_->name = "count";
  count_->x = 65;
  count_->y = 70;
  count_->setWidth(40);
  count_->setHeight(30);
  count_->selectable = false;
  // Keeps the text field from taking the mouse itself, so a press on the number acts on the
  // button.
  count_->mouseEnabled = false;
  count_->embedFonts = true;
  sprite_->addChild(count_);
  // onClick is called unchecked, so it must not be empty, and whatever it captures must stay alive
  // while the sprite can be clicked.
  sprite_->on(qf::MouseEvent::CLICK, [onClick = std::move(onClick)](qf::Event&) { onClick(); });
}

void RewardsButton::setCount(const std::string& text) {
  count_->setText(text);
  qf::TextFormat format;
  format.font = "Cooper Black";
  format.size = 20;
  format.color = 0xFFFFFF;
  format.align = qf::TextAlign::Center;
  count_->setTextFormat(format);
}

// Without a stage it returns before touching the sprite, so shown() keeps its earlier answer.
void RewardsButton::show() {
  qf::Stage* stage = port_.stage();
  if (!stage) return;
  sprite_->x = 0;
  sprite_->y = 0;
  sprite_->scaleX = sprite_->scaleY = 1;
  stage->addChild(sprite_);
}

// The parent check lets hide() be called before the first show() or twice in a row.
void RewardsButton::hide() {
  if (auto* parent = sprite_->parent()) parent->removeChild(sprite_.get());
}

} // namespace services
