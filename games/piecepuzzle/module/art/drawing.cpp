/*
 * Paints the puzzle's shared shapes in layers: cards, sunk trays, gem tiles, the dotted table and
 * gold buttons. The shape helpers write straight into the Graphics they are handed and keep
 * nothing between calls, so the order of calls is the order of painting, back to front. gemTile
 * takes its base colour from pieceColour and its mark from colourSymbol, both keyed by the same
 * colour frame. Text passes through inFace, which adds the font before the shared label code
 * builds the field.
 */
#include "art/drawing.hpp"

#include "art/palette.hpp"

#include <cmath>
#include <numbers>

namespace piecepuzzle::art {

// Frame 5 and any frame outside 2 to 4 end up as SAPPHIRE, so a caller must sort out empty cells
// first, as miniBoard does with frame 1.
std::uint32_t pieceColour(int frame) {
  switch (frame) {
  case 2: return RUBY;
  case 3: return AMBER;
  case 4: return JADE;
  default: return SAPPHIRE;
  }
}

void card(qf::Graphics& g, double x, double y, double w, double h, double radius) {
  softShadow(g, x, y, w, h, radius, 0.4);
  g.beginFill(GOLD_DEEP);
  g.drawRoundRect(x, y, w, h, radius * 2);
  g.endFill();
  g.beginGradientFill(verticalGradient(CREAM, PAPER, x + 4, y + 4, w - 8, h - 8));
  // The last argument is the corner's width, twice its radius: with radius 18 the gold rim gets 36
  // and this inset face 30.
  g.drawRoundRect(x + 4, y + 4, w - 8, h - 8, radius * 2 - 6);
  g.endFill();
}

void tray(qf::Graphics& g, double x, double y, double w, double h, double radius) {
  g.beginFill(0x000000, 0.28);
  g.drawRoundRect(x - 2, y - 1, w + 4, h + 4, radius * 2 + 2);
  g.endFill();
  g.beginGradientFill(verticalGradient(SLATE_DEEP, SLATE, x, y, w, h));
  g.drawRoundRect(x, y, w, h, radius * 2);
  g.endFill();
  g.lineStyle(1.5, shade(SLATE, 0.25), 0.7);
  g.drawRoundRect(x + 0.75, y + 0.75, w - 1.5, h - 1.5, radius * 2 - 1);
  // Switches the stroke off again, or later fills on the same Graphics would be outlined too.
  g.lineStyle();
}

void colourSymbol(qf::Graphics& g, int colourFrame, double cx, double cy, double size, std::uint32_t rgb,
                  double alpha) {
  double r = size / 2;
  g.beginFill(rgb, alpha);
  switch (colourFrame) {
  case 2: g.drawCircle(cx, cy, r * 0.8); break;
  case 3: g.drawPolygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}); break;
  case 4: g.drawRoundRect(cx - r * 0.78, cy - r * 0.78, r * 1.56, r * 1.56, r * 0.5); break;
  default: {
    std::vector<qf::Point> star;
    for (int i = 0; i < 10; ++i) {
      // Starts straight up and steps 36 degrees, alternating tips and notches: at size 20 the tips
      // lie 10 from the centre and the notches 4.5.
      double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
      double rr = i % 2 ? r * 0.45 : r;
      star.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    g.drawPolygon(star);
  }
  }
  g.endFill();
}

void gemTile(qf::Graphics& g, int colourFrame, double x, double y, double size) {
  std::uint32_t c = pieceColour(colourFrame);
  double r = size * 0.18;
  g.beginFill(shade(c, -0.45));
  // The dark base reaches the full size while the face stops at 90 percent, so a tile of 100 shows
  // a lip 10 high below.
  g.drawRoundRect(x, y + size * 0.06, size, size * 0.94, r * 2);
  g.endFill();
  g.beginGradientFill(verticalGradient(shade(c, 0.25), shade(c, -0.12), x, y, size, size * 0.9));
  g.drawRoundRect(x, y, size, size * 0.9, r * 2);
  g.endFill();
  g.beginGradientFill(verticalGradient(WHITE, WHITE, x, y, size, size * 0.45, 0.5, 0.05));
  g.drawRoundRect(x + size * 0.08, y + size * 0.06, size * 0.84, size * 0.38, r * 1.6);
  g.endFill();
  colourSymbol(g, colourFrame, x + size / 2, y + size * 0.46, size * 0.42, shade(c, -0.5), 0.55);
  colourSymbol(g, colourFrame, x + size / 2, y + size * 0.44, size * 0.36, shade(c, 0.55), 0.9);
}

void table(qf::Graphics& g, double w, double h) {
  g.beginGradientFill(verticalGradient(NIGHT_LIGHT, NIGHT, 0, 0, w, h));
  g.drawRect(0, 0, w, h);
  g.endFill();
  g.beginFill(WHITE, 0.045);
  // Odd rows start 12 further right, which staggers the dots: y = 12 starts at x = 0, y = 36 at x
  // = 12.
  for (double y = 12; y < h; y += 24)
    for (double x = (int(y / 24) % 2 ? 12 : 0); x < w; x += 24) g.drawCircle(x, y, 1.6);
  g.endFill();
}

namespace {
game_drawing::TextStyle inFace(const TextStyle& style) {
  // The values are matched by position, and the shared style takes bold before align, the reverse
  // of TextStyle.
  return {FACE, style.size, style.color, style.bold, style.align, style.leading};
}
} // namespace

std::shared_ptr<qf::TextField> label(const std::string& text, const TextStyle& style, double x, double y, double w,
                                     double h, bool multiline) {
  return game_drawing::label(text, inFace(style), x, y, w, h, multiline);
}

std::shared_ptr<qf::TextField> centredLabel(const std::string& text, const TextStyle& style, double x, double y,
                                            double w, double h) {
  // An empty text is centred as a line of digits would be.
  auto field = game_drawing::centredLabel(text.empty() ? "0" : text, inFace(style), x, y, w, h);
  if (text.empty()) field->setText(text);
  return field;
}

std::shared_ptr<qf::Sprite> goldButton(const char* name, const std::string& text, double w, double h,
                                       double fontSize) {
  auto button = std::make_shared<qf::Sprite>();
  button->name = name;
  qf::Graphics& g = button->graphics();
  softShadow(g, 0, 4, w, h, h / 2, 0.3);
  g.beginFill(GOLD_DEEP);
  g.drawRoundRect(0, 4, w, h, h);
  g.endFill();
  g.beginGradientFill(verticalGradient(shade(GOLD, 0.3), GOLD, 0, 0, w, h));
  g.drawRoundRect(0, 0, w, h, h);
  g.endFill();
  button->addChild(centredLabel(text, {fontSize, INK}, 0, 0, w, h));
  button->mouseChildren = false;
  return button;
}

} // namespace piecepuzzle::art
