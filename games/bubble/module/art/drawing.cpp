/*
 * Paints cards and the sea into a graphics object the caller supplies, adding to whatever it
 * holds, and builds the raised buttons. A button draws its shadow and base once, while its face is
 * a child sprite cleared and repainted at each change of look. Pointer events choose the look, and
 * hovered_ decides which one a release returns to.
 */
#include "art/drawing.hpp"

#include "art/palette.hpp"

#include "qf/filters.hpp"
#include "qf/input_events.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bubble::art {

void card(qf::Graphics& g, double x, double y, double w, double h, std::uint32_t rim) {
  softShadow(g, x, y, w, h, 24, 0.45);
  g.beginGradientFill(verticalGradient(shade(rim, 0.2), shade(rim, -0.3), x, y, w, h));
  g.drawRoundRect(x, y, w, h, 48);
  g.endFill();
  // Inset by 6 on each side, the cream panel leaves the first one showing as the rim.
  g.beginGradientFill(verticalGradient(WHITE, CREAM, x + 6, y + 6, w - 12, h - 12));
  g.drawRoundRect(x + 6, y + 6, w - 12, h - 12, 38);
  g.endFill();
}

void seaBackground(qf::Graphics& g, double w, double h, std::uint32_t seed) {
  g.beginGradientFill(verticalGradient(SEA_LIGHT, SEA_DEEP, 0, 0, w, h));
  g.drawRect(0, 0, w, h);
  g.endFill();
  // Unsigned arithmetic wraps at 32 bits and the division brings the result into [0, 1). The same
  // seed repeats the same bubbles, and an extra draw would shift those after it.
  auto next = [&] { return (seed = seed * 1664525u + 1013904223u) / 4294967296.0; };
  for (int i = 0; i < 60; ++i) {
    double x = next() * w, y = next() * h, r = 3 + next() * 14;
    g.lineStyle(1.5, WHITE, 0.06 + 0.06 * next());
    g.drawCircle(x, y, r);
    g.lineStyle();
    g.beginFill(WHITE, 0.05);
    g.drawCircle(x - r * 0.35, y - r * 0.35, r * 0.25);
    g.endFill();
  }
}

namespace {
// How far the base reaches below the face; a button therefore takes height + LIP in all.
constexpr double LIP = 4;
}

Button::Button(const std::string& text, double width, double height, std::uint32_t color, double fontSize)
    : width_(width), height_(height), color_(color) {
  buttonMode = true;
  mouseChildren = false;
  qf::Graphics& g = graphics();
  softShadow(g, 0, LIP, width, height, height / 2, 0.3);
  g.beginFill(shade(color, -0.45));
  g.drawRoundRect(0, LIP, width, height, height);
  g.endFill();
  face_ = std::make_shared<qf::Sprite>();
  addChild(face_);
  auto text_ = centredLabel(text, {ROUNDED_FONT, fontSize, WHITE}, 0, 0, width, height);
  text_->filters = {textOutline(shade(color, -0.65), 0.75)};
  // As a child of the face the label moves with it, and clearing the face's graphics leaves it in
  // place.
  face_->addChild(text_);
  on(qf::MouseEvent::ROLL_OVER, [this](qf::Event&) {
    hovered_ = true;
    show(Look::Over);
  });
  on(qf::MouseEvent::ROLL_OUT, [this](qf::Event&) {
    hovered_ = false;
    show(Look::Up);
  });
  on(qf::MouseEvent::MOUSE_DOWN, [this](qf::Event&) { show(Look::Down); });
  on(qf::MouseEvent::MOUSE_UP, [this](qf::Event&) { show(hovered_ ? Look::Over : Look::Up); });
  // Paints the first face, so it needs face_ to exist already.
  show(Look::Up);
}

void Button::show(Look look) {
  double w = width_, h = height_;
  std::uint32_t color = look == Look::Over ? shade(color_, 0.15) : color_;
  // Pressed, the face sinks by 3 and leaves one unit of the base showing.
  face_->y = look == Look::Down ? LIP - 1 : 0;
  qf::Graphics& g = face_->graphics();
  g.clear();
  g.beginGradientFill(verticalGradient(shade(color, 0.25), shade(color, -0.12), 0, 0, w, h));
  g.drawRoundRect(0, 0, w, h, h);
  g.endFill();
  g.beginGradientFill(verticalGradient(WHITE, WHITE, 0, 0, w, h * 0.5, look == Look::Down ? 0.2 : 0.5, 0.05));
  g.drawRoundRect(h * 0.25, 2.5, w - h * 0.5, h * 0.45, h * 0.45);
  g.endFill();
  g.lineStyle(1.5, shade(color, -0.35), 0.7);
  // The inset is half the line's width, which keeps the stroke within the face.
  g.drawRoundRect(0.75, 0.75, w - 1.5, h - 1.5, h - 1.5);
  g.lineStyle();
}

std::shared_ptr<Button> placedButton(const char* name, const std::string& text, double x, double y, double w, double h,
                                     std::uint32_t color, double fontSize) {
  auto b = std::make_shared<Button>(text, w, h, color, fontSize);
  b->name = name;
  b->x = x;
  b->y = y;
  return b;
}

} // namespace bubble::art
