#pragma once
// Drawing helpers the games' art shares: colours, gradients, soft shadows
// and plain text labels, each game picking its own proportions.
#include "qf/display.hpp"
#include "qf/graphics.hpp"
#include "qf/text.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace game_drawing {

// `rgb` moved towards white (amount > 0) or black (amount < 0), amount in -1..1.
std::uint32_t shade(std::uint32_t rgb, double amount);

// A radial gradient lit from the upper left of the box; `base` sits at
// `baseStop` (0..255) between the light and the dark.
qf::Gradient litSphere(std::uint32_t light, std::uint32_t base, std::uint32_t dark, double x, double y, double w,
                       double h, int baseStop = 150);

// How a soft shadow spreads: each of its rings grows by `ringStep` and the
// whole falls `drop` below the box.
struct ShadowSpread {
  double ringStep = 1.6;
  double drop = 3;
};
// A blurred-looking shadow under a rounded box, drawn as fading rings.
void softShadow(qf::Graphics& g, double x, double y, double w, double h, double radius, double strength = 0.3,
                ShadowSpread spread = {});

struct TextStyle {
  const char* font;
  double size;
  std::uint32_t color;
  bool bold = true;
  qf::TextAlign align = qf::TextAlign::Center;
  double leading = 0;
};
// A text field that shows text and takes no input or pointer.
std::shared_ptr<qf::TextField> label(const std::string& text, const TextStyle& style, double x, double y, double w,
                                     double h, bool multiline = false);
// The same field centred vertically on its box for one line of text.
std::shared_ptr<qf::TextField> centredLabel(const std::string& text, const TextStyle& style, double x, double y,
                                            double w, double h);

// A soft dark outline that keeps light text readable on any background.
std::shared_ptr<qf::Filter> textOutline(std::uint32_t color = 0x000000, double alpha = 0.55);

} // namespace game_drawing
