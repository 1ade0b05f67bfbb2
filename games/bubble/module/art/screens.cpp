// The title page with its banner room and mode buttons, and the
// instructions of each mode.
#include "art/art.hpp"
#include "art/drawing.hpp"
#include "art/palette.hpp"

#include "qf/text.hpp"

#include <cmath>
#include <numbers>

namespace bubble::art {
namespace {

// A cluster of balls as decoration, hanging from `y`.
void ballCluster(qf::Sprite& page, double x, double y, int columns, int rows, double scale, int colourShift) {
  // Odd rows hold one ball fewer and start half a ball further right, so each ball sits in the gap
  // between two above it. The row step of 26 is close to 30 * sin 60°, which makes the rows nest.
  // At scale 1.1 the steps are 33 across and 28.6 down.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns - (r % 2); ++c) {
      // A step along the row adds 3 and a step down adds 2, modulo 7, so no two touching balls get
      // the same colour: a first row with no shift runs 0, 3, 6, 2. The shift must not be
      // negative, or the remainder could be negative too.
      auto ball = makeBall((c * 3 + r * 2 + colourShift) % 7);
      ball->x = x + (c + (r % 2) * 0.5) * 30 * scale;
      ball->y = y + r * 26 * scale;
      ball->scaleX = ball->scaleY = scale;
      page.addChild(ball);
    }
}

// A speech bubble whose origin is the middle of its bottom edge: the body reaches up to y -96 and
// the pointer's tip down to y 12. Moving the sprite to a point therefore puts the text above that
// point. It ignores the mouse so that it cannot take the pointer from what lies beneath.
std::shared_ptr<qf::Sprite> description(const char* name, const std::string& title, const std::string& text) {
  auto d = std::make_shared<qf::Sprite>();
  d->name = name;
  d->mouseEnabled = false;
  d->mouseChildren = false;
  qf::Graphics& g = d->graphics();
  softShadow(g, -160, -96, 320, 96, 16, 0.4);
  g.beginFill(INK, 0.92);
  g.drawRoundRect(-160, -96, 320, 96, 28);
  g.endFill();
  g.beginFill(INK, 0.92);
  g.drawPolygon({{-10, 0}, {10, 0}, {0, 12}});
  g.endFill();
  d->addChild(centredLabel(title, {ROUNDED_FONT, 20, GOLD}, -160, -92, 320, 30));
  d->addChild(label(text, {BODY_FONT, 15, WHITE, false}, -150, -62, 300, 58, true));
  return d;
}

} // namespace

void buildTitlePage(qf::Sprite& page) {
  seaBackground(page.graphics(), 1024, 600, 5);
  ballCluster(page, 548, -6, 16, 3, 1.1, 0);
  // The room of the host's banner, 300 by 250 at (188, 192).
  qf::Graphics& g = page.graphics();
  // The panel leaves 12 pixels around the banner's room on each side: 188 - 176 on the left and
  // 176 + 324 - 488 on the right. The thin line runs halfway, 6 pixels in.
  g.beginFill(SEA_DEEP, 0.55);
  g.drawRoundRect(176, 180, 324, 274, 30);
  g.endFill();
  g.lineStyle(2, FOAM, 0.35);
  g.drawRoundRect(182, 186, 312, 262, 24);
  g.lineStyle();
  page.addChild(centredLabel("Advertisement", {BODY_FONT, 16, FOAM, false}, 188, 300, 300, 30));
  page.addChild(placedButton("btnNext", "Next Ad", 243, 470, 190, 48, SLATE, 20));

  auto logo = centredLabel("Zibbet", {ROUNDED_FONT, 96, GOLD}, 540, 110, 460, 130);
  logo->filters = {textOutline(SEA_DEEP, 0.95)};
  page.addChild(logo);
  page.addChild(centredLabel("pop the bubbles before they reach you", {BODY_FONT, 19, FOAM, false}, 540, 226, 460, 30));
  // Logo, tagline and these four buttons share one axis: 540 + 460 / 2 = 770 and 620 + 300 / 2 =
  // 770.
  page.addChild(placedButton("btnStart", "Classic", 620, 282, 300, 62, CORAL, 28));
  page.addChild(placedButton("arcadeButton", "Arcade", 620, 358, 300, 62, MINT, 28));
  page.addChild(placedButton("moreGamesButton", "More Games", 620, 434, 300, 52, SEA_LIGHT, 22));
  page.addChild(placedButton("btnQuit", "Quit", 620, 500, 300, 52, SLATE, 22));
  // Added last, the descriptions lie above the buttons when they overlap them.
  page.addChild(description("ClassicDescription", "Classic",
                            "Clear the field to reach the next level; every level hangs lower and has more colours."));
  page.addChild(description("ArcadeDescription", "Arcade",
                            "One endless wall of balls that comes down ever faster. How long can you hold it?"));
}

void buildInstructionsPage(qf::Sprite& page, bool arcade) {
  seaBackground(page.graphics(), 1024, 600, arcade ? 21 : 13);
  card(page.graphics(), 112, 60, 800, 470, arcade ? MINT : CORAL);
  // The title takes a darker tone of the card's accent. The u suffixes matter: a choice between
  // plain ints made at run time would be a narrowing conversion to an unsigned colour inside the
  // braces.
  auto title = centredLabel(arcade ? "Arcade" : "Classic", {ROUNDED_FONT, 48, arcade ? 0x1E8A6Au : 0xC8432Eu}, 112, 78,
                            800, 66);
  page.addChild(title);
  const char* lines[] = {
      "Aim with the pointer and release to shoot; A and D or the arrow keys slide the launcher.",
      "Three or more balls of one colour that touch burst, and every ball they held falls for a bonus.",
      arcade ? "The wall never ends and comes down a little faster every fifty seconds."
             : "Clear the whole field for a shower of bonus stars and the next, lower level.",
      "Do not let the balls cross the dotted line above the launcher!",
  };
  // The bound of 4 has to match the number of lines. The balls get types 0, 2, 4 and 6; a fifth
  // line would ask for type 8, beyond the seven there are. Each text box starts 16 pixels above
  // its ball's y, and the last ends at 174 + 192 + 60 = 426, clear of the button at 452.
  for (int i = 0; i < 4; ++i) {
    auto ball = makeBall(i * 2);
    ball->x = 190;
    ball->y = 190 + 64 * i;
    page.addChild(ball);
    page.addChild(label(lines[i], {BODY_FONT, 20, INK, false, qf::TextAlign::Left}, 222, 174 + 64 * i, 640, 60, true));
  }
  page.addChild(placedButton("ContinueToGameButton", "Play", 392, 452, 240, 60, arcade ? MINT : CORAL, 28));
}

} // namespace bubble::art
