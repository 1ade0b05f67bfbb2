#include "art/drawing.hpp"

#include "art/palette.hpp"

#include "qf/filters.hpp"
#include "qf/input_events.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bubble::art {

std::uint32_t shade(std::uint32_t rgb, double amount) {
  auto channel = [&](int shift) {
    double c = (rgb >> shift) & 255;
    c = amount >= 0 ? c + (255 - c) * amount : c * (1 + amount);
    return std::uint32_t(std::clamp(std::lround(c), 0L, 255L)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

qf::Gradient vertical(std::uint32_t top, std::uint32_t bottom, double x, double y, double w, double h, double topAlpha,
                      double bottomAlpha) {
  qf::Gradient g;
  g.stops = {{top, topAlpha, 0}, {bottom, bottomAlpha, 255}};
  g.matrix = qf::Graphics::gradientBox(w, h, std::numbers::pi / 2, x, y);
  return g;
}

qf::Gradient litSphere(std::uint32_t light, std::uint32_t base, std::uint32_t dark, double x, double y, double w,
                       double h) {
  qf::Gradient g;
  g.type = qf::GradientType::Radial;
  g.stops = {{light, 1, 0}, {base, 1, 140}, {dark, 1, 255}};
  g.matrix = qf::Graphics::gradientBox(w * 1.5, h * 1.5, 0, x - w * 0.45, y - h * 0.5);
  return g;
}

void softShadow(qf::Graphics& g, double x, double y, double w, double h, double radius, double strength) {
  constexpr int rings = 5;
  for (int i = rings; i >= 1; --i) {
    double grow = i * 1.8;
    g.beginFill(0x000000, strength / rings);
    g.drawRoundRect(x - grow, y - grow + 4, w + 2 * grow, h + 2 * grow, (radius + grow) * 2);
    g.endFill();
  }
}

void card(qf::Graphics& g, double x, double y, double w, double h, std::uint32_t rim) {
  softShadow(g, x, y, w, h, 24, 0.45);
  g.beginGradientFill(vertical(shade(rim, 0.2), shade(rim, -0.3), x, y, w, h));
  g.drawRoundRect(x, y, w, h, 48);
  g.endFill();
  g.beginGradientFill(vertical(WHITE, CREAM, x + 6, y + 6, w - 12, h - 12));
  g.drawRoundRect(x + 6, y + 6, w - 12, h - 12, 38);
  g.endFill();
}

void seaBackground(qf::Graphics& g, double w, double h, std::uint32_t seed) {
  g.beginGradientFill(vertical(SEA_LIGHT, SEA_DEEP, 0, 0, w, h));
  g.drawRect(0, 0, w, h);
  g.endFill();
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

std::shared_ptr<qf::TextField> label(const std::string& text, const TextStyle& style, double x, double y, double w,
                                     double h, bool multiline) {
  auto field = std::make_shared<qf::TextField>();
  qf::TextFormat f;
  f.font = style.font;
  f.size = style.size;
  f.color = style.color;
  f.bold = style.bold;
  f.align = style.align;
  field->defaultTextFormat = f;
  field->selectable = false;
  field->mouseEnabled = false;
  field->multiline = multiline;
  field->wordWrap = multiline;
  field->x = x;
  field->y = y;
  field->setWidth(w);
  field->setHeight(h);
  field->setText(text);
  return field;
}

std::shared_ptr<qf::TextField> centredLabel(const std::string& text, const TextStyle& style, double x, double y,
                                            double w, double h) {
  auto field = label(text, style, x, y, w, h);
  double lineHeight = field->textHeight() + 4;
  field->y = y + (h - lineHeight) / 2;
  field->setHeight(lineHeight);
  return field;
}

std::shared_ptr<qf::Filter> textOutline(std::uint32_t color, double alpha) {
  return qf::filter<qf::GlowFilter>(color, alpha, 3, 3, 2.5, 1);
}

namespace {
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
  show(Look::Up);
}

void Button::show(Look look) {
  double w = width_, h = height_;
  std::uint32_t color = look == Look::Over ? shade(color_, 0.15) : color_;
  face_->y = look == Look::Down ? LIP - 1 : 0;
  qf::Graphics& g = face_->graphics();
  g.clear();
  g.beginGradientFill(vertical(shade(color, 0.25), shade(color, -0.12), 0, 0, w, h));
  g.drawRoundRect(0, 0, w, h, h);
  g.endFill();
  g.beginGradientFill(vertical(WHITE, WHITE, 0, 0, w, h * 0.5, look == Look::Down ? 0.2 : 0.5, 0.05));
  g.drawRoundRect(h * 0.25, 2.5, w - h * 0.5, h * 0.45, h * 0.45);
  g.endFill();
  g.lineStyle(1.5, shade(color, -0.35), 0.7);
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
