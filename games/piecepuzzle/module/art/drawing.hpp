#pragma once
// Drawing helpers of the piece puzzle's art: the games' shared ones, its
// cards, trays and gem tiles, and labels in its face.
#include "game_drawing/drawing.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace piecepuzzle::art {

using game_drawing::shade;
using game_drawing::softShadow;
using game_drawing::textOutline;
using qf::verticalGradient;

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

// Text in the game's face.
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
// A raised gold pill of `w` by `h` named `name` with `text` on it, taking
// the pointer as a whole; its origin is its top left corner.
std::shared_ptr<qf::Sprite> goldButton(const char* name, const std::string& text, double w, double h,
                                       double fontSize);
} // namespace piecepuzzle::art
