// The panels over the board: help, word-list progress, the banner's
// placeholder and the game-over card with its two pages.
#include "art/art.hpp"
#include "art/drawing.hpp"
#include "art/layout.hpp"
#include "art/palette.hpp"
#include "art/push_button.hpp"

#include "qf/text.hpp"

namespace wordgame::art {
namespace {

// The wooden rim is the 5 pixel border that the cream face leaves uncovered; the face has smaller
// corners so that it follows the rim's curve.
void card(qf::Graphics& g, double x, double y, double w, double h) {
  softShadow(g, x, y, w, h, 24, 0.35);
  g.beginFill(WOOD);
  g.drawRoundRect(x, y, w, h, 48);
  g.endFill();
  g.beginGradientFill(verticalGradient(CREAM, PARCHMENT, x + 5, y + 5, w - 10, h - 10));
  g.drawRoundRect(x + 5, y + 5, w - 10, h - 10, 40);
  g.endFill();
}

std::shared_ptr<qf::Sprite> named(const char* name) {
  auto s = std::make_shared<qf::Sprite>();
  s->name = name;
  return s;
}

// The tile is drawn from its own top left corner and then moved. At 40 wide, the help panel's step
// of 46 leaves 6 pixels between neighbours.
std::shared_ptr<qf::Sprite> miniTile(const std::string& letter, double x, double y) {
  auto tile = std::make_shared<qf::Sprite>();
  raisedBox(tile->graphics(), 0, 0, 40, 42, 8, 0xFBE3AE, 3);
  tile->addChild(centredLabel(letter, {ROUNDED_FONT, 24, INK}, 0, 0, 40, 42));
  tile->x = x;
  tile->y = y;
  return tile;
}

} // namespace

std::shared_ptr<qf::Sprite> makeHelpPanel() {
  auto help = named("mcHelp");
  // The panel is given no position of its own, so its contents are laid out in play screen
  // coordinates. This card reaches one pixel past the board's cream face on each side and so hides
  // the grid area completely.
  card(help->graphics(), 349, 74, 655, 374);
  help->addChild(centredLabel("How to play", {ROUNDED_FONT, 38, BERRY}, 349, 88, 655, 54));
  const char* lines = "Spell words with the six letters: click the tiles or type.\n"
                      "Submit (or Enter) checks the word; click it, or press Backspace, to take a letter back.\n"
                      "Each word found buys the berry time. The more time is left, the more it scores.\n"
                      "Find them all before the berry drops into the jam!";
  help->addChild(label(lines, {BODY_FONT, 18, INK, false, qf::TextAlign::Left, 9}, 384, 150, 410, 240, true));
  // A little example: three tiles spell a word.
  for (int i = 0; i < 3; ++i) help->addChild(miniTile(std::string(1, "CAT"[i]), 826 + 46.0 * i, 180));
  qf::Graphics& g = help->graphics();
  g.beginFill(LEAF);
  g.drawPolygon({{880, 236}, {894, 256}, {866, 256}});
  g.endFill();
  // The word as the grid shows it: each letter on its dash.
  for (int i = 0; i < 3; ++i) {
    auto dash = makeUnderline();
    dash->x = 856 + 24.0 * i;
    dash->y = 300;
    help->addChild(dash);
    // The text box is 34 wide, so adding half the dash's width and taking off 17 centres the box
    // on its dash.
    help->addChild(label(std::string(1, "cat"[i]), {ROUNDED_FONT, GRID_LETTER_SIZE, INK},
                         dash->x + UNDERLINE_WIDTH / 2 - 17, dash->y - UNDERLINE_DY + GRID_LETTER_DY, 34, 51));
  }
  auto bonus = makeBonus();
  // The lookup is by name and the result is used at once, so makeBonus has to keep a text field
  // called btext.
  bonus->child<qf::TextField>("btext")->setText("+3s");
  bonus->x = 892;
  bonus->y = 342;
  help->addChild(bonus);
  help->addChild(centredLabel("Press New Game to start", {ROUNDED_FONT, 22, SUN_DEEP}, 349, 396, 655, 40));
  return help;
}

std::shared_ptr<qf::Sprite> makeProgressPanel() {
  auto panel = named("mcDict");
  // The card is centred over the board from left to right: 496 + 360 / 2 is 676, against the
  // board's middle at 676.5.
  card(panel->graphics(), 496, 186, 360, 170);
  panel->addChild(centredLabel("Gathering words...", {ROUNDED_FONT, 26, BERRY}, 496, 206, 360, 44));
  auto percent = centredLabel("0%", {ROUNDED_FONT, 56, INK}, 496, 254, 360, 80);
  // The name lets the figure be found and rewritten while the panel is up; 0% is just the starting
  // text.
  percent->name = "percent";
  panel->addChild(percent);
  return panel;
}

std::shared_ptr<qf::Sprite> makeAdPlaceholder() {
  auto ad = named("mcAD");
  // Unlike the help and progress panels, this one is moved into place itself, so its contents use
  // coordinates local to the card.
  ad->x = 26;
  ad->y = 67;
  qf::Graphics& g = ad->graphics();
  card(g, 0, 0, 300, 250);
  g.beginGradientFill(litSphere(BERRY_LIGHT, BERRY, BERRY_DEEP, 110, 26, 80, 80));
  g.drawCircle(150, 66, 40);
  g.endFill();
  g.beginFill(LEAF);
  g.drawEllipse(128, 20, 22, 10);
  g.drawEllipse(150, 18, 24, 10);
  g.endFill();
  g.beginFill(WHITE, 0.5);
  g.drawEllipse(124, 42, 16, 10);
  g.endFill();
  ad->addChild(centredLabel("Glimberry", {ROUNDED_FONT, 30, BERRY}, 0, 110, 300, 44));
  ad->addChild(label("Find every word before the berry drops into the jam.", {BODY_FONT, 17, INK, false}, 24, 156, 252,
                     70, true));
  // The right edge, 214 + 86, lines up with the card's edge at 300, and the button hangs 8 pixels
  // below the card's height of 250.
  ad->addChild(placedButton("btnNext", "Next", PushButton::Style{86, 30, SKY, 12, 16}, 214, 258));
  return ad;
}

void buildGameOverPanel(qf::Sprite& panel) {
  panel.name = "mcGO";
  // The origin is the top centre, so -half is the card's left edge and half its right; full-width
  // labels start at -half.
  constexpr double half = GAME_OVER_W / 2;
  card(panel.graphics(), -half, 0, GAME_OVER_W, 392);

  // Both pages are separate containers over the same card area, so each can be shown or hidden as
  // a whole, and showing both would overlap them.
  auto entry = named("mcSubmitScore");
  entry->addChild(centredLabel("Game Over!", {ROUNDED_FONT, 40, BERRY}, -half, 18, GAME_OVER_W, 56));
  entry->addChild(centredLabel("Your score", {BODY_FONT, 19, INK, false}, -half, 78, GAME_OVER_W, 28));
  auto scoreText = centredLabel("0", {ROUNDED_FONT, 46, SUN_DEEP}, -half, 104, GAME_OVER_W, 62);
  scoreText->name = "mcScoreText";
  entry->addChild(scoreText);
  entry->addChild(centredLabel("Enter your name", {BODY_FONT, 19, INK, false}, -half, 176, GAME_OVER_W, 28));
  insetBox(entry->graphics(), -135, 208, 270, 46, 12, WHITE);
  // The field sits 6 pixels inside the inset box at either side, so typed text stays clear of the
  // rounded ends.
  auto input = label("", {ROUNDED_FONT, 22, INK}, -129, 215, 258, 34);
  input->name = "InputText";
  // These settings turn a plain label into a field that can be clicked and typed in.
  input->type = qf::TextFieldType::Input;
  input->selectable = true;
  input->mouseEnabled = true;
  entry->addChild(input);
  // The two buttons span -135 to -10 and 10 to 135, matching the edges of the name box above them.
  entry->addChild(placedButton("btnSubmit", "Save", PushButton::Style{125, 48, LEAF, 16, 22}, -135, 282));
  entry->addChild(placedButton("btnCancel", "Skip", PushButton::Style{125, 48, CORAL, 16, 22}, 10, 282));
  auto saving = centredLabel("Saving...", {BODY_FONT, 18, INK, false}, -half, 342, GAME_OVER_W, 30);
  saving->name = "SubmittingMC";
  entry->addChild(saving);
  panel.addChild(entry);

  auto table = named("mcHighScores");
  table->addChild(centredLabel("Best Scores", {ROUNDED_FONT, 34, BERRY}, -half, 12, GAME_OVER_W, 50));
  // The bar stands at x = -200 like the rows' frame; it is drawn over the card only.
  auto highlight = named("mcHighlight");
  highlight->graphics().beginFill(SUN, 0.55);
  // The bar's own x of -200 cancels the 200 here, leaving it 12 pixels inside the card on both
  // sides. Row r, counted from zero, needs y = 66 + 26.5 * r, so the third row is at 119.
  highlight->graphics().drawRoundRect(200 - half + 12, 0, GAME_OVER_W - 24, 26.5, 12);
  highlight->graphics().endFill();
  highlight->x = -200;
  highlight->y = 66;
  // Added before the text columns so that it lies behind them.
  table->addChild(highlight);
  // Ten rows of 26.5 pixels from y = 66, whatever the font's own line height.
  TextStyle rows{BODY_FONT, 18, INK, false, qf::TextAlign::Left};
  // The height of two lines less that of one is how far the font advances per line. The leading
  // makes up the rest of 26.5: an advance of 21 would give 5.5.
  auto probe = label("A\nA", rows, 0, 0, 100, 100, true);
  double oneLine = label("A", rows, 0, 0, 100, 100, true)->textHeight();
  rows.leading = 26.5 - (probe->textHeight() - oneLine);
  std::string ranks;
  for (int r = 1; r <= 10; ++r) ranks += std::to_string(r) + ".\n";
  // Copied after the leading is set, so the ranks keep the same row height as the names and
  // scores; the three columns line up by that alone.
  TextStyle rankStyle = rows;
  rankStyle.color = WOOD;
  rankStyle.align = qf::TextAlign::Right;
  table->addChild(label(ranks, rankStyle, -half + 4, 67, 40, 270, true));
  auto names = label("", rows, -half + 48, 67, 172, 270, true);
  names->name = "txtName";
  table->addChild(names);
  rows.align = qf::TextAlign::Right;
  rows.bold = true;
  // The column ends 16 pixels inside the card's right edge: half - 124 + 108.
  auto scores = label("", rows, half - 124, 67, 108, 270, true);
  scores->name = "txtScore";
  table->addChild(scores);
  table->addChild(placedButton("btnDone", "Done", PushButton::Style{125, 44, LEAF, 16, 21}, -135, 334));
  table->addChild(placedButton("btnReset", "Reset", PushButton::Style{125, 44, WOOD, 16, 21}, 10, 334));
  panel.addChild(table);
}

} // namespace wordgame::art
