/*
 * A button is a fixed shadow and lip with a separate face on top, which show() repaints and moves
 * for the up, over and down looks. Both constructors build the base first, add a label or icon to
 * the face and then paint it. Mouse events and setEnabled lead back to show(), so the look is
 * decided in one place.
 */
#include "art/push_button.hpp"

#include "art/drawing.hpp"
#include "art/palette.hpp"

#include "qf/filters.hpp"
#include "qf/input_events.hpp"
#include "qf/text.hpp"

namespace wordgame::art {
namespace {
constexpr double LIP = 4;
}

PushButton::PushButton(const std::string& text, const Style& style) : style_(style) {
  build();
  auto label = centredLabel(text, {ROUNDED_FONT, style.fontSize, WHITE}, 0, 0, style.width, style.height);
  label->filters = {textOutline(shade(style.color, -0.6), 0.7)};
  face_->addChild(label);
  show(Look::Up);
}

PushButton::PushButton(const Icon& drawIcon, const Style& style) : style_(style) {
  build();
  auto icon = std::make_shared<qf::Shape>();
  // The drawing function works around 0, 0, so the shape is moved to the middle of the face.
  icon->x = style.width / 2;
  icon->y = style.height / 2;
  drawIcon(icon->graphics(), WHITE);
  icon->filters = {textOutline(shade(style.color, -0.6), 0.6)};
  face_->addChild(icon);
  show(Look::Up);
}

void PushButton::build() {
  buttonMode = true;
  // The face and its label never become mouse targets, so events belong to the button as a whole.
  mouseChildren = false;
  face_ = std::make_shared<qf::Sprite>();
  addChild(face_);
  // The shadow and lip stay put while the face sinks into them.
  qf::Graphics& g = graphics();
  softShadow(g, 0, LIP, style_.width, style_.height, style_.radius, 0.3);
  g.beginFill(shade(style_.color, -0.4));
  g.drawRoundRect(0, LIP, style_.width, style_.height, style_.radius * 2);
  g.endFill();
  on(qf::MouseEvent::ROLL_OVER, [this](qf::Event&) {
    // Remembered so that releasing the mouse can return to the over look while the pointer is
    // still there.
    hovered_ = true;
    show(Look::Over);
  });
  on(qf::MouseEvent::ROLL_OUT, [this](qf::Event&) {
    hovered_ = false;
    show(Look::Up);
  });
  on(qf::MouseEvent::MOUSE_DOWN, [this](qf::Event&) { show(Look::Down); });
  on(qf::MouseEvent::MOUSE_UP, [this](qf::Event&) { show(hovered_ ? Look::Over : Look::Up); });
}

void PushButton::show(Look look) {
  double w = style_.width, h = style_.height, r = style_.radius;
  std::uint32_t color = look == Look::Over ? shade(style_.color, 0.14) : style_.color;
  // When pressed, the face drops 3 of the lip's 4 pixels, leaving a thin edge visible.
  face_->y = look == Look::Down ? LIP - 1 : 0;
  qf::Graphics& g = face_->graphics();
  g.clear();
  g.beginGradientFill(verticalGradient(shade(color, 0.22), shade(color, -0.1), 0, 0, w, h));
  g.drawRoundRect(0, 0, w, h, r * 2);
  g.endFill();
  g.beginGradientFill(verticalGradient(WHITE, WHITE, 0, 0, w, h * 0.5, look == Look::Down ? 0.2 : 0.45, 0.04));
  g.drawRoundRect(3, 2.5, w - 6, h * 0.46, std::max(2.0, r * 2 - 5));
  g.endFill();
  g.lineStyle(1.5, shade(color, -0.3), 0.6);
  g.drawRoundRect(0.75, 0.75, w - 1.5, h - 1.5, r * 2 - 1);
  g.lineStyle();
}

void PushButton::setEnabled(bool on) {
  mouseEnabled = on;
  alpha = on ? 1 : 0.55;
  // Cleared on each call so that disabling twice does not stack two grey filters; other filters
  // set on the button are lost too.
  filters.clear();
  if (!on) filters.push_back(qf::filter<qf::ColorMatrixFilter>(qf::ColorMatrixFilter::greyscale()));
  // A button disabled while hovered or pressed goes back to its resting look.
  if (!on) show(Look::Up);
}

std::shared_ptr<PushButton> placedButton(const char* name, const std::string& text, const PushButton::Style& style,
                                         double x, double y) {
  auto b = std::make_shared<PushButton>(text, style);
  b->name = name;
  b->x = x;
  b->y = y;
  return b;
}

} // namespace wordgame::art
