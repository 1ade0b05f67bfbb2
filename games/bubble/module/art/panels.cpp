// The pause cover, the message banners and the score page's panels.
#include "art/art.hpp"
#include "art/drawing.hpp"
#include "art/palette.hpp"

#include "qf/text.hpp"

namespace bubble::art {
namespace {

// A rounded banner around the origin with a title and, below it, a line.
std::shared_ptr<qf::Sprite> banner(const std::string& title, const std::string& line, std::uint32_t color) {
  // The banner's box is 380 by 124 with its middle on the origin, hence the corner at (-190, -62).
  // Children go in with the title first, at index 0, and makeMessageLevel relies on that order.
  auto b = std::make_shared<qf::Sprite>();
  b->mouseEnabled = false;
  b->mouseChildren = false;
  qf::Graphics& g = b->graphics();
  softShadow(g, -190, -62, 380, 124, 30, 0.45);
  g.beginGradientFill(verticalGradient(shade(color, 0.25), shade(color, -0.3), -190, -62, 380, 124));
  g.drawRoundRect(-190, -62, 380, 124, 60);
  g.endFill();
  // The white line runs 8 pixels inside the edge: -190 + 8 = -182 and 380 - 16 = 364. The bare
  // lineStyle() after it ends the stroke, so the highlight that follows is filled without an
  // outline.
  g.lineStyle(3, WHITE, 0.8);
  g.drawRoundRect(-182, -54, 364, 108, 48);
  g.lineStyle();
  g.beginGradientFill(verticalGradient(WHITE, WHITE, -180, -56, 360, 50, 0.35, 0.02));
  g.drawRoundRect(-176, -54, 352, 46, 40);
  g.endFill();
  auto head = centredLabel(title, {ROUNDED_FONT, 46, WHITE}, -190, -58, 380, 70);
  head->filters = {textOutline(shade(color, -0.7), 0.8)};
  b->addChild(head);
  // With an empty line the title is the only child.
  if (!line.empty()) b->addChild(centredLabel(line, {BODY_FONT, 19, WHITE}, -190, 10, 380, 36));
  return b;
}

} // namespace

// The cover fills the whole 1024 by 600 stage, and the card sits in its middle: 337 + 350 / 2 =
// 512 and 160 + 280 / 2 = 300.
std::shared_ptr<qf::Sprite> makePausedClip() {
  auto cover = std::make_shared<qf::Sprite>();
  qf::Graphics& g = cover->graphics();
  g.beginFill(SEA_DEEP, 0.8);
  g.drawRect(0, 0, 1024, 600);
  g.endFill();
  card(g, 337, 160, 350, 280, SEA_LIGHT);
  // A darker disc, 2 pixels larger and 4 lower than the lit one drawn over it, shows as a rim
  // along the bottom and makes the button look raised. The lit disc must come second.
  g.beginFill(shade(CORAL, -0.4));
  g.drawCircle(512, 256, 50);
  g.endFill();
  g.beginGradientFill(litSphere(shade(CORAL, 0.5), CORAL, shade(CORAL, -0.3), 464, 206, 96, 96));
  g.drawCircle(512, 252, 48);
  g.endFill();
  g.beginFill(WHITE);
  // The triangle's corners average x = (497 + 497 + 540) / 3, about 511, so it looks centred on
  // the disc at 512, though its bounding box lies to the right.
  g.drawPolygon({{497, 226}, {497, 278}, {540, 252}});
  g.endFill();
  cover->addChild(centredLabel("Paused", {ROUNDED_FONT, 44, SEA}, 337, 312, 350, 56));
  cover->addChild(centredLabel("Tap anywhere to play on", {BODY_FONT, 20, INK, false}, 337, 370, 350, 34));
  return cover;
}

std::shared_ptr<qf::Sprite> makeMessageLevel() {
  auto b = banner("Level", "Get ready...", SEA_LIGHT);
  // The number's box runs from x 30 to 150 and has the title's top, height and font size, so both
  // read as one line.
  auto number = centredLabel("1", {ROUNDED_FONT, 46, GOLD}, 30, -58, 120, 70);
  number->name = "levelText";
  number->filters = {textOutline(SEA_DEEP, 0.9)};
  // The title moves left to leave the number its room.
  b->getChildAt(0)->x = -240;
  b->addChild(number);
  return b;
}

std::shared_ptr<qf::Sprite> makeWinBanner() { return banner("Field cleared!", "Stars light up for a bonus", MINT); }

std::shared_ptr<qf::Sprite> makeGameOverBanner() { return banner("Game Over", "The balls reached the line", CORAL); }

std::shared_ptr<qf::Sprite> makeScoreBackdrop() {
  auto back = std::make_shared<qf::Sprite>();
  seaBackground(back->graphics(), 1024, 600, 77);
  auto title = centredLabel("Your Score", {ROUNDED_FONT, 52, WHITE}, 0, 34, 1024, 70);
  title->filters = {textOutline(SEA_DEEP, 0.8)};
  back->addChild(title);
  return back;
}

std::shared_ptr<qf::Sprite> makeSubmitPanel() {
  auto panel = std::make_shared<qf::Sprite>();
  card(panel->graphics(), 0, 0, 500, 400, SEA_LIGHT);
  auto score = centredLabel("0", {ROUNDED_FONT, 64, CORAL}, 0, 30, 500, 90);
  score->name = "mcScoreText";
  panel->addChild(score);
  panel->addChild(centredLabel("Enter your name for the table", {BODY_FONT, 19, SLATE, false}, 0, 128, 500, 30));
  qf::Graphics& g = panel->graphics();
  // The frame of the input is two filled shapes: the white one is inset by 3 pixels on each side
  // (50 + 3 = 53, 400 - 6 = 394), which leaves a thin dark rim.
  g.beginFill(SEA_DEEP, 0.15);
  g.drawRoundRect(50, 166, 400, 56, 22);
  g.endFill();
  g.beginFill(WHITE);
  g.drawRoundRect(53, 169, 394, 50, 20);
  g.endFill();
  // The text field starts as an ordinary label and is then made editable. Its box, x 68 to 432,
  // stays 15 pixels inside the white shape on both sides.
  auto input = label("", {BODY_FONT, 24, INK, false}, 68, 178, 364, 36);
  input->name = "InputText";
  input->type = qf::TextFieldType::Input;
  input->selectable = true;
  input->mouseEnabled = true;
  input->maxChars = 24;
  panel->addChild(input);
  // Two buttons of 190 with a gap of 20 fill x 50 to 450, the width of the input frame. The third
  // is centred below them: 155 + 95 = 250, half of the panel's 500.
  panel->addChild(placedButton("btnSubmit", "Submit", 50, 250, 190, 58, MINT, 24));
  panel->addChild(placedButton("btnCancel", "Cancel", 260, 250, 190, 58, SLATE, 24));
  panel->addChild(placedButton("btnMenu", "Menu", 155, 322, 190, 52, CORAL, 22));
  return panel;
}

std::shared_ptr<qf::Sprite> makeHighScoresPanel() {
  auto panel = std::make_shared<qf::Sprite>();
  card(panel->graphics(), 0, 0, 450, 470, GOLD_DEEP);
  panel->addChild(centredLabel("Best Scores", {ROUNDED_FONT, 34, GOLD_DEEP}, 0, 16, 450, 50));
  qf::Graphics& g = panel->graphics();
  // Ten stripes of 30 pixels cover y 70 to 370. Even rows are tinted, odd rows are drawn with
  // alpha 0 and so leave the card's own colour.
  for (int row = 0; row < 10; ++row) {
    g.beginFill(row % 2 ? WHITE : FOAM, row % 2 ? 0 : 0.45);
    g.drawRoundRect(30, 70 + 30 * row, 390, 30, 10);
    g.endFill();
  }
  // Names and scores are two separate columns of text, so a name and its score share a row only
  // while both fields keep the same top, font size and leading. Change these in both fields, and
  // together with the 30 pixel stripes.
  auto names = label("", {BODY_FONT, 19, INK, false, qf::TextAlign::Left}, 44, 73, 250, 310, true);
  names->name = "txtName";
  names->defaultTextFormat.leading = 7.5;
  auto scores = label("", {BODY_FONT, 19, INK, true, qf::TextAlign::Right}, 290, 73, 116, 310, true);
  scores->name = "txtScore";
  scores->defaultTextFormat.leading = 7.5;
  panel->addChild(names);
  panel->addChild(scores);
  panel->addChild(placedButton("btnMenu", "Menu", 130, 392, 190, 54, CORAL, 22));
  return panel;
}

} // namespace bubble::art
