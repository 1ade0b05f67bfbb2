#pragma once
// Drawing helpers of the piece puzzle's art: gradients, soft shadows, cards,
// the gem tiles and plain text labels.
#include "qf/display.hpp"
#include "qf/graphics.hpp"
#include "qf/text.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace piecepuzzle::art {

// `rgb` moved towards white (amount > 0) or black (amount < 0), amount in -1..1.
std::uint32_t shade(std::uint32_t rgb, double amount);
qf::Gradient vertical(std::uint32_t top, std::uint32_t bottom, double x, double y, double w, double h,
                      double topAlpha = 1, double bottomAlpha = 1);

// A soft shadow under a rounded box, drawn as fading rings.
void softShadow(qf::Graphics& g, double x, double y, double w, double h, double radius, double strength = 0.3);
// A raised cream card with a thin gold rim.
void card(qf::Graphics& g, double x, double y, double w, double h, double radius = 18);
// A dark tray sunk into the table, for boards, the bar and the panels.
void tray(qf::Graphics& g, double x, double y, double w, double h, double radius = 14);
// One glossy tile of colour frame 2 to 5 in the box, with its symbol.
void gemTile(qf::Graphics& g, int colourFrame, double x, double y, double size);
// The colour's symbol (circle, diamond, square, star) centred on (cx, cy).
void colourSymbol(qf::Graphics& g, int colourFrame, double cx, double cy, double size, std::uint32_t rgb, double alpha);
// The night table: a vertical gradient with a faint grid of dots.
void table(qf::Graphics& g, double w, double h);

struct TextStyle {
  double size;
  std::uint32_t color;
  qf::TextAlign align = qf::TextAlign::Center;
  bool bold = true;
  double leading = 0;
};
// A text field that shows text and takes no input or pointer.
std::shared_ptr<qf::TextField> label(const std::string& text, const TextStyle& style, double x, double y, double w,
                                     double h, bool multiline = false);
// One line of text centred vertically on its box.
std::shared_ptr<qf::TextField> centredLabel(const std::string& text, const TextStyle& style, double x, double y,
                                            double w, double h);
// A soft dark outline that keeps light text readable on any background.
std::shared_ptr<qf::Filter> textOutline(std::uint32_t color = 0x000000, double alpha = 0.55);

} // namespace piecepuzzle::art
