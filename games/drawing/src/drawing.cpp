/*
 * Offers drawing helpers that keep no state between calls: colour arithmetic, a sphere-like
 * gradient, a soft shadow built from stacked translucent shapes, and text fields that take no
 * mouse input. Each either returns a new value or draws into the Graphics it is given;
 * centredLabel builds on label by measuring the finished field and placing it again.
 */
#include "game_drawing/drawing.hpp"

#include "qf/filters.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game_drawing {

// A positive amount moves each channel that fraction of the way to 255, a negative one scales it
// towards 0: for channel 100, 0.5 gives 178 and -0.5 gives 50. Bits above the low 24 are dropped.
std::uint32_t shade(std::uint32_t rgb, double amount) {
  auto channel = [&](int shift) {
    double c = (rgb >> shift) & 255;
    c = amount >= 0 ? c + (255 - c) * amount : c * (1 + amount);
    return std::uint32_t(std::clamp(std::lround(c), 0L, 255L)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

qf::Gradient litSphere(std::uint32_t light, std::uint32_t base, std::uint32_t dark, double x, double y, double w,
                       double h, int baseStop) {
  qf::Gradient g;
  g.type = qf::GradientType::Radial;
  g.stops = {{light, 1, 0}, {base, 1, double(baseStop)}, {dark, 1, 255}};
  g.matrix = qf::Graphics::gradientBox(w * 1.5, h * 1.5, 0, x - w * 0.45, y - h * 0.5);
  return g;
}

void softShadow(qf::Graphics& g, double x, double y, double w, double h, double radius, double strength,
                ShadowSpread spread) {
  constexpr int rings = 5;
  // The rings overlap, each with a fifth of the strength, so the shadow is densest in the middle
  // and fades outwards.
  for (int i = rings; i >= 1; --i) {
    double grow = i * spread.ringStep;
    g.beginFill(0x000000, strength / rings);
    g.drawRoundRect(x - grow, y - grow + spread.drop, w + 2 * grow, h + 2 * grow, (radius + grow) * 2);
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
  if (style.leading != 0) f.leading = style.leading;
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
  // With h 30 and a lineHeight of 20 the field moves down by 5; text taller than h sticks out
  // equally above and below.
  field->y = y + (h - lineHeight) / 2;
  field->setHeight(lineHeight);
  return field;
}

std::shared_ptr<qf::Filter> textOutline(std::uint32_t color, double alpha) {
  return qf::filter<qf::GlowFilter>(color, alpha, 3, 3, 2.5, 1);
}

} // namespace game_drawing
