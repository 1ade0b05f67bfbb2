// The game screen's art: table, trays, side panels, bar, trash and lives,
// popups and the game-over panel.
#include "art/art.hpp"
#include "art/drawing.hpp"
#include "art/layout.hpp"
#include "art/palette.hpp"

#include "qf/text.hpp"

namespace piecepuzzle::art {
namespace {

std::shared_ptr<qf::Sprite> named(const char* name) {
  auto s = std::make_shared<qf::Sprite>();
  s->name = name;
  return s;
}

void caption(qf::Sprite& on, const char* text, double x, double y, double w) {
  on.addChild(centredLabel(text, {17, MIST}, x, y, w, 26));
}

// The outline runs from the bottom tip over the left lobe to the notch, then back down a mirrored
// right lobe to the same tip, so the path closes by itself. At s = 34 the tip lies 15.3 below cy
// and the notch about 7.5 above it.
void heart(qf::Graphics& g, double cx, double cy, double s, std::uint32_t c) {
  g.beginGradientFill(verticalGradient(shade(c, 0.35), shade(c, -0.15), cx - s / 2, cy - s / 2, s, s));
  g.moveTo(cx, cy + s * 0.45);
  g.cubicCurveTo(cx - s * 0.75, cy - s * 0.05, cx - s * 0.35, cy - s * 0.6, cx, cy - s * 0.22);
  g.cubicCurveTo(cx + s * 0.35, cy - s * 0.6, cx + s * 0.75, cy - s * 0.05, cx, cy + s * 0.45);
  g.endFill();
  g.beginFill(WHITE, 0.45);
  g.drawEllipse(cx - s * 0.32, cy - s * 0.3, s * 0.2, s * 0.14);
  g.endFill();
}

// Takes the centre line and the top of the handle, and fills 100 units down from there. The lid
// ends at top + 20, just where the tapering body begins.
void bin(qf::Graphics& g, double cx, double top) {
  std::uint32_t c = MIST;
  g.beginGradientFill(verticalGradient(shade(c, 0.3), shade(c, -0.3), cx - 34, top + 18, 68, 80));
  g.drawPolygon({{cx - 32, top + 20}, {cx + 32, top + 20}, {cx + 26, top + 100}, {cx - 26, top + 100}});
  g.endFill();
  g.beginFill(shade(c, -0.45));
  for (int i = -1; i <= 1; ++i) g.drawRoundRect(cx + i * 16 - 3, top + 32, 6, 56, 6);
  g.endFill();
  g.beginGradientFill(verticalGradient(shade(c, 0.4), shade(c, -0.2), cx - 40, top + 6, 80, 12));
  g.drawRoundRect(cx - 40, top + 8, 80, 12, 8);
  g.endFill();
  g.beginFill(shade(c, -0.2));
  g.drawRoundRect(cx - 12, top, 24, 10, 6);
  g.endFill();
}

} // namespace

// Pointer input stays on here, unlike in makeBackdrop: the how-to text counts a click on the table
// as a lost life.
std::shared_ptr<qf::Sprite> makeGameBackground() {
  auto s = named("podklad");
  table(s->graphics(), STAGE_W, STAGE_H);
  return s;
}

std::shared_ptr<qf::Sprite> makeBoardTrays() {
  auto s = std::make_shared<qf::Sprite>();
  qf::Graphics& g = s->graphics();
  // Uses the same boardX, boardY and BOARD_SIZE as makeBoardsPreview, so the boards do not jump
  // when the game screen follows the slide.
  for (int b = 1; b <= 4; ++b) tray(g, boardX(b), boardY(b), BOARD_SIZE, BOARD_SIZE);
  return s;
}

std::shared_ptr<qf::Sprite> makeSidePanels() {
  auto s = std::make_shared<qf::Sprite>();
  qf::Graphics& g = s->graphics();
  tray(g, LEFT_X, 28, LEFT_W, 92);
  tray(g, LEFT_X, 134, LEFT_W, 90);
  caption(*s, "SCORE", LEFT_X, 34, LEFT_W);
  caption(*s, "LEVEL", LEFT_X, 140, LEFT_W);
  s->mouseEnabled = false;
  s->mouseChildren = false;
  return s;
}

std::shared_ptr<qf::TextField> makeScoreText() {
  auto t = centredLabel("0", {40, CREAM}, LEFT_X, 58, LEFT_W, 56);
  t->name = "tf_score";
  return t;
}

// The text box spans -60 to 60 and -28 to 28 around the origin, so scaling the sprite grows the
// number about its middle.
std::shared_ptr<qf::Sprite> makeLevelDisplay() {
  auto lev = named("lev");
  auto t = centredLabel("1", {40, GOLD}, -60, -28, 120, 56);
  t->name = "tf_level";
  t->filters = {textOutline(NIGHT, 0.7)};
  lev->addChild(t);
  lev->x = LEFT_X + LEFT_W / 2;
  lev->y = 190;
  lev->mouseEnabled = false;
  lev->mouseChildren = false;
  return lev;
}

std::shared_ptr<qf::Sprite> makeTimerBar() {
  auto timing = named("timing");
  tray(timing->graphics(), 0, 0, BAR_W, BAR_H, BAR_H / 2);
  auto scaler = named("scaler");
  qf::Graphics& g = scaler->graphics();
  // Leaves a margin of 7 on each side inside the tray: a bar of 504 by 40 gets a fill of 490 by
  // 26.
  double w = BAR_W - 14, h = BAR_H - 14;
  qf::Gradient fill;
  // Stop positions run from 0 to 255, so amber sits about 43 percent along. The gradient belongs
  // to the scaled sprite and is squeezed with it, which keeps the green at the right end however
  // short the fill gets.
  fill.stops = {{RUBY, 1, 0}, {AMBER, 1, 110}, {JADE, 1, 255}};
  fill.matrix = qf::Graphics::gradientBox(w, h, 0, 0, 0);
  g.beginGradientFill(fill);
  g.drawRoundRect(0, 0, w, h, h);
  g.endFill();
  g.beginGradientFill(verticalGradient(WHITE, WHITE, 0, 0, w, h / 2, 0.5, 0.05));
  g.drawRoundRect(4, 2, w - 8, h * 0.45, h - 4);
  g.endFill();
  scaler->x = 7;
  scaler->y = 7;
  timing->addChild(scaler);
  timing->x = BAR_X;
  timing->y = BAR_Y;
  timing->mouseEnabled = false;
  timing->mouseChildren = false;
  return timing;
}

// The tray, bin and hearts go into the sprite's own graphics, which lie below its children. The
// covers can therefore hide hearts, and the shade, added last, lies over both.
std::shared_ptr<qf::Sprite> makeTrash() {
  constexpr double W = RIGHT_W, H = 482;
  auto rubish = named("rubish");
  qf::Graphics& g = rubish->graphics();
  tray(g, 0, 0, W, H, 16);
  caption(*rubish, "TRASH", 0, 8, W);
  bin(g, W / 2, 42);
  rubish->addChild(centredLabel("costs a life", {16, MIST, qf::TextAlign::Center, false}, 0, 150, W, 24));
  g.beginFill(WHITE, 0.08);
  g.drawRect(16, 186, W - 32, 2);
  g.endFill();
  caption(*rubish, "LIVES", 0, 196, W);
  for (int i = 0; i < 10; ++i) {
    // Even indices go left and odd ones right, two to a row: i = 7 gives cx = 134 and cy = 388,
    // the heart under hide8.
    double cx = W / 2 + (i % 2 ? 36 : -36), cy = 250 + (i / 2) * 46;
    g.beginFill(0x000000, 0.25);
    g.drawCircle(cx, cy, 21);
    g.endFill();
    heart(g, cx, cy + 2, 34, RUBY);
    // The cover grows down from its top edge over a life that is lost.
    auto cover = named(("hide" + std::to_string(i + 1)).c_str());
    qf::Graphics& cg = cover->graphics();
    cg.beginFill(SLATE_DEEP);
    // The circle hangs from the cover's origin instead of being centred on it, so a vertical scale
    // opens it downwards. Its radius of 22 is one more than the socket's, leaving no rim showing.
    cg.drawCircle(0, 22, 22);
    cg.endFill();
    cg.lineStyle(2, shade(SLATE, 0.2), 0.8);
    cg.moveTo(-8, 14);
    cg.lineTo(8, 30);
    cg.moveTo(8, 14);
    cg.lineTo(-8, 30);
    cg.lineStyle();
    cover->x = cx;
    // Lifts the cover by its radius so that the full circle is centred on the heart's socket.
    cover->y = cy - 22;
    rubish->addChild(cover);
  }
  auto over = named("over");
  qf::Graphics& og = over->graphics();
  og.beginFill(NIGHT, 0.72);
  og.drawRoundRect(0, 0, W, H, 32);
  og.endFill();
  over->alpha = 0;
  rubish->addChild(over);
  rubish->x = RIGHT_X;
  rubish->y = 108;
  // A click on a cover or on the shade is reported as a click on the trash itself.
  rubish->mouseChildren = false;
  return rubish;
}

std::shared_ptr<qf::Sprite> makeBlocker() {
  auto bll = named("bll");
  qf::Graphics& g = bll->graphics();
  g.beginFill(0x000000, 0);
  // BOARDS_W serves as the height too, since two boards and a gap measure 504 both ways.
  g.drawRect(BOARDS_X, BOARDS_Y, BOARDS_W, BOARDS_W);
  g.endFill();
  return bll;
}

std::shared_ptr<qf::Sprite> makeScorePopup() {
  auto popup = named("score");
  // The box is centred on (27, 27), half of a shown cell of 54, so placing the popup at a cell's
  // top-left corner centres the text on that cell. The box is wider than the cell to give longer
  // scores room.
  auto t = centredLabel("", {28, CREAM}, -33, 4, 120, 46);
  t->name = "score";
  t->filters = {textOutline(NIGHT, 0.9)};
  popup->addChild(t);
  popup->alpha = 0;
  popup->mouseEnabled = false;
  popup->mouseChildren = false;
  return popup;
}

std::shared_ptr<qf::Sprite> makeGameOverPanel() {
  constexpr double W = 440, H = 300;
  auto panel = named("mcGameOver");
  card(panel->graphics(), -W / 2, -H / 2, W, H, 26);
  panel->addChild(centredLabel("Game over", {40, INK}, -W / 2, -H / 2 + 18, W, 56));
  panel->addChild(centredLabel("Your score", {20, shade(INK, 0.35), qf::TextAlign::Center, false}, -W / 2, -58, W, 30));
  auto score = centredLabel("0", {48, GOLD_DEEP}, -W / 2, -30, W, 64);
  score->name = "score";
  panel->addChild(score);
  auto close = goldButton("btnClose", "Menu", 180, 50, 24);
  close->x = -90;
  close->y = H / 2 - 82;
  panel->addChild(close);
  panel->x = BOARDS_X + BOARDS_W / 2;
  // Parks the panel above the stage: with half its height at 150 its lower edge lies at -162, so
  // it must be moved down to be seen.
  panel->y = -312;
  return panel;
}

} // namespace piecepuzzle::art
