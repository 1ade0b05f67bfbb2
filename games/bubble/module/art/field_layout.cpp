// The field page: the water of the field between a reef border, the
// ceiling that hangs over the balls, the launcher and its line, and the
// panel on the left with the score, the buttons and the volume sliders.
#include "art/art.hpp"
#include "art/drawing.hpp"
#include "art/palette.hpp"

#include "config.hpp"

#include "qf/symbol_library.hpp"
#include "qf/text.hpp"

namespace bubble::art {
namespace {

using namespace Config;

constexpr double PANEL_W = 256; // stage pixels

// The layout and the code that uses it find these sprites by name, so a changed name must change
// wherever it is looked up.
std::shared_ptr<qf::Sprite> named(const char* name, double x, double y) {
  auto s = std::make_shared<qf::Sprite>();
  s->name = name;
  s->x = x;
  s->y = y;
  return s;
}

// In page units: the panel, the field's water and its frame.
std::shared_ptr<qf::Sprite> backdrop() {
  // Everything goes into one graphics object from back to front, so the order below decides what
  // covers what: the frame has to follow the water, bubbles and sand whose edges it overlaps.
  auto back = std::make_shared<qf::Sprite>();
  back->mouseEnabled = false;
  qf::Graphics& g = back->graphics();
  g.beginGradientFill(verticalGradient(SEA, SEA_DEEP, 0, 0, PAGE_WIDTH, PAGE_HEIGHT));
  g.drawRect(0, 0, PAGE_WIDTH, PAGE_HEIGHT);
  g.endFill();
  g.beginGradientFill(verticalGradient(0x1E5A8C, 0x0E2C55, FIELD_X, 0, FIELD_WIDTH, PAGE_HEIGHT));
  g.drawRect(FIELD_X, 0, FIELD_WIDTH, PAGE_HEIGHT);
  g.endFill();
  // Light from above through the water.
  for (int i = 0; i < 5; ++i) {
    // The five shafts start 30, 115, 200, 285 and 370 units into the field; each leans right and
    // widens from 26 units at the top to 50 at the bottom.
    double x = FIELD_X + 30 + 85 * i;
    g.beginFill(WHITE, 0.035);
    g.drawPolygon({{x, 0}, {x + 26, 0}, {x + 70, PAGE_HEIGHT}, {x + 20, PAGE_HEIGHT}});
    g.endFill();
  }
  // A fixed seed gives the same bubbles whenever the page is built.
  std::uint32_t seed = 99;
  auto next = [&] { return (seed = seed * 1664525u + 1013904223u) / 4294967296.0; };
  for (int i = 0; i < 40; ++i) {
    // The radius stays below 5, so a bubble centred on the field's edge is still hidden by the
    // frame, 6 units wide, drawn later.
    double x = FIELD_X + next() * FIELD_WIDTH, y = next() * PAGE_HEIGHT, r = 1 + next() * 4;
    g.lineStyle(0.8, WHITE, 0.09);
    g.drawCircle(x, y, r);
    g.lineStyle();
  }
  // The sand under the launcher.
  g.beginGradientFill(verticalGradient(0xE9CF94, 0xB8945A, FIELD_X, BALL_SHOOTY + 22, FIELD_WIDTH, PAGE_HEIGHT));
  g.moveTo(FIELD_X, BALL_SHOOTY + 30);
  // The control point lifts the middle to half its own height difference: the sand starts 30 below
  // the launcher's line at the sides and 22 below at the centre, where the gradient begins.
  g.curveTo(FIELD_X + FIELD_WIDTH / 2, BALL_SHOOTY + 14, FIELD_X + FIELD_WIDTH, BALL_SHOOTY + 30);
  g.lineTo(FIELD_X + FIELD_WIDTH, PAGE_HEIGHT);
  g.lineTo(FIELD_X, PAGE_HEIGHT);
  g.endFill();
  // The frame: reef stones left and right of the field.
  for (double edge : {FIELD_X - 6, FIELD_X + FIELD_WIDTH}) {
    g.beginGradientFill(verticalGradient(0xF08A6A, 0x9B3A2E, edge, 0, 6, PAGE_HEIGHT));
    g.drawRect(edge, 0, 6, PAGE_HEIGHT);
    g.endFill();
  }
  for (int i = 0; i < 14; ++i) {
    for (double edge : {FIELD_X - 3, FIELD_X + FIELD_WIDTH + 3}) {
      g.beginFill(i % 2 ? 0xE86F58 : 0xF39A5B);
      // Each stone is 10 wide on a strip of 6, so it sticks out by 2 on both sides, also into the
      // field. At 28.5 apart and 16 high, the strip shows through between them.
      g.drawEllipse(edge - 5, 6 + 28.5 * i, 10, 16);
      g.endFill();
    }
  }
  // The right-hand strip of reef.
  g.beginGradientFill(verticalGradient(0x7A2F4E, 0x3A1530, FIELD_X + FIELD_WIDTH + 6, 0, 30, PAGE_HEIGHT));
  // The width is whatever the page has left to the right of the frame, so it follows the field's
  // position and width.
  g.drawRect(FIELD_X + FIELD_WIDTH + 6, 0, PAGE_WIDTH - FIELD_X - FIELD_WIDTH - 6, PAGE_HEIGHT);
  g.endFill();
  for (int i = 0; i < 9; ++i) {
    double y = 20 + 45 * i;
    g.beginFill(i % 2 ? MINT : 0x7BD3C0, 0.55);
    g.drawEllipse(FIELD_X + FIELD_WIDTH + 10, y, 16, 30);
    g.endFill();
  }
  return back;
}

// The ceiling: a plate of dark stone from far above down to its lower edge at y 0.
std::shared_ptr<qf::Sprite> ceiling() {
  auto w = named("weight", FIELD_X, 0);
  w->mouseEnabled = false;
  qf::Graphics& g = w->graphics();
  g.beginGradientFill(verticalGradient(0x2A2F4A, 0x4B5577, 0, -PAGE_HEIGHT * 8, FIELD_WIDTH, PAGE_HEIGHT * 8));
  // The plate reaches eight page heights above its origin, so the ceiling can come down that far
  // before its top edge would show.
  g.drawRect(0, -PAGE_HEIGHT * 8, FIELD_WIDTH, PAGE_HEIGHT * 8);
  g.endFill();
  g.beginGradientFill(verticalGradient(0x8892B5, 0x3A4163, 0, -10, FIELD_WIDTH, 10));
  g.drawRect(0, -10, FIELD_WIDTH, 10);
  g.endFill();
  for (int i = 0; i < 14; ++i) {
    g.beginFill(0xC9D2EE, 0.8);
    // One stud over the middle of each 30-unit column of a full row, from x 15 to x 405.
    g.drawCircle(15 + 30 * i, -5, 2);
    g.endFill();
  }
  g.beginFill(GOLD, 0.9);
  g.drawRect(0, -1.5, FIELD_WIDTH, 1.5);
  g.endFill();
  return w;
}

std::shared_ptr<qf::Sprite> launcher() {
  // The origin is the centre of the launcher's ball, so turning the sprite swings the pointer
  // around that ball.
  auto arrow = named("arrow", FIELD_X + FIELD_WIDTH / 2, BALL_SHOOTY);
  arrow->mouseEnabled = false;
  qf::Graphics& g = arrow->graphics();
  g.beginFill(0x000000, 0.25);
  g.drawCircle(0, 2, 21);
  g.endFill();
  g.lineStyle(4, GOLD, 1);
  // A line of 4 on radius 18.5 has its inner edge at 16.5, which leaves a gap of 1.5 around a ball
  // of radius 15.
  g.drawCircle(0, 0, 18.5);
  g.lineStyle();
  // The pointer, straight up at angle 0.
  g.beginGradientFill(verticalGradient(0xFFF0B8, GOLD_DEEP, -5, -62, 10, 42));
  g.drawPolygon({{-4, -22}, {4, -22}, {4, -48}, {9, -48}, {0, -64}, {-9, -48}, {-4, -48}});
  g.endFill();
  for (int i = 0; i < 6; ++i) {
    // The aiming dots fade with distance, from 0.55 down to 0.15 at the sixth.
    g.beginFill(WHITE, 0.55 - 0.08 * i);
    g.drawCircle(0, -74 - 12 * i, 2);
    g.endFill();
  }
  return arrow;
}

std::shared_ptr<qf::Sprite> track(const char* name, double stageY) {
  auto t = std::make_shared<qf::Sprite>();
  t->name = name;
  qf::Graphics& g = t->graphics();
  g.beginFill(SEA_DEEP, 0.8);
  g.drawRoundRect(-90, -6, 180, 12, 12);
  g.endFill();
  g.beginGradientFill(verticalGradient(SEA_LIGHT, SEA, -88, -4, 176, 8));
  g.drawRoundRect(-88, -4, 176, 8, 8);
  g.endFill();
  t->mouseEnabled = false;
  // The shapes are drawn around the origin, so this puts the track's middle at stage x 128, the
  // centre of the panel. Stage pixels are divided by the page scale because placeUnstretched takes
  // page units.
  placeUnstretched(*t, PANEL_W / 2 / PAGE_SCALE_X, stageY / PAGE_SCALE_Y);
  return t;
}

// Hands back the same object with its own type, so a caller can place it and go on setting it up,
// as the logo does with its filter.
template <class T> std::shared_ptr<T> unstretched(std::shared_ptr<T> d, double stageX, double stageY) {
  placeUnstretched(*d, stageX / PAGE_SCALE_X, stageY / PAGE_SCALE_Y);
  return d;
}

} // namespace

void placeUnstretched(qf::DisplayObject& d, double pageX, double pageY) {
  d.x = pageX;
  d.y = pageY;
  // The reciprocal scale cancels the page's stretch: one unit inside the object is again one stage
  // pixel on each axis.
  d.scaleX = 1 / PAGE_SCALE_X;
  d.scaleY = 1 / PAGE_SCALE_Y;
}

void buildFieldPage(qf::Sprite& page, const qf::SymbolLibrary& symbols) {
  // Children lie in the order they are added, later ones on top. Moving a call in this function
  // changes what covers what, and which object the pointer meets first.
  page.addChild(backdrop());
  page.addChild(ceiling());
  // The launcher's line: a ball row whose bottom passes it ends the game.
  auto line = std::make_shared<qf::Shape>();
  // Dashes of 7 with gaps of 5.
  for (double x = FIELD_X + 4; x < FIELD_X + FIELD_WIDTH; x += 12) {
    line->graphics().beginFill(CORAL, 0.55);
    line->graphics().drawRect(x, BALL_SHOOTY - 0.5, 7, 1.2);
    line->graphics().endFill();
  }
  page.addChild(line);
  // Standing at FIELD_X, the holders let balls use field coordinates with x 0 at the left wall,
  // the same ones the shooter works in. These two lie under the launcher, the next two over it.
  for (const char* layer : {"ballsHolder", "explodesHolder"}) page.addChild(named(layer, FIELD_X, 0));
  page.addChild(launcher());
  for (const char* layer : {"shooterHolder", "starsHolder"}) page.addChild(named(layer, FIELD_X, 0));
  for (const char* layer : {"ballsHolder", "explodesHolder", "shooterHolder", "starsHolder"}) {
    // The lookup is by name among the page's children, so this loop has to follow the adding of
    // all four layers.
    auto holder = page.child<qf::Sprite>(layer);
    holder->mouseEnabled = false;
    holder->mouseChildren = false;
  }
  auto message = symbols.create("Message");
  message->name = "message";
  // The helper divides by the page scale, so the multiplication here cancels out and the banner
  // lands at the field's centre, page y 190.
  page.addChild(unstretched(message, (FIELD_X + FIELD_WIDTH / 2) * PAGE_SCALE_X, 190 * PAGE_SCALE_Y));

  auto detector = named("clickDetector", FIELD_X, 0);
  // The fill gives the detector its extent over the whole field while staying all but invisible.
  // It is added after the field's layers and the message, and so lies above them.
  detector->graphics().beginFill(0x000000, 0.004);
  detector->graphics().drawRect(0, 0, FIELD_WIDTH, PAGE_HEIGHT);
  detector->graphics().endFill();
  page.addChild(detector);

  auto logo = unstretched(centredLabel("Zibbet", {ROUNDED_FONT, 44, GOLD}, 0, 0, PANEL_W, 64), 0, 12);
  logo->filters = {textOutline(SEA_DEEP, 0.9)};
  page.addChild(logo);
  auto scoreCard = std::make_shared<qf::Sprite>();
  card(scoreCard->graphics(), 24, 0, 208, 104, SEA_LIGHT);
  scoreCard->addChild(centredLabel("Score", {ROUNDED_FONT, 20, SLATE}, 24, 10, 208, 30));
  auto score = label("0", {ROUNDED_FONT, 38, CORAL}, 0, 0, 208, 52);
  // The number is a child of the page and not of the card, so it can be found on the page by this
  // name; it is added after the card to lie over it.
  score->name = "scoreText";
  scoreCard->mouseEnabled = false;
  page.addChild(unstretched(scoreCard, 0, 88));
  page.addChild(unstretched(score, 24, 132));
  // At x 30 a width of 196 is centred in the panel of 256. The three buttons step down by 66,
  // which leaves 10 between one's lip and the next one's face.
  page.addChild(unstretched(placedButton("btnPause", "Pause", 0, 0, 196, 52, SEA_LIGHT, 22), 30, 218));
  page.addChild(unstretched(placedButton("btnMoreGames", "More Games", 0, 0, 196, 52, MINT, 21), 30, 284));
  page.addChild(unstretched(placedButton("Quit", "Quit", 0, 0, 196, 52, CORAL, 22), 30, 350));
  // Each caption starts 42 stage pixels above the middle of its track: 424 for 466 and 496 for
  // 538. Move the two together.
  for (auto [caption, y] : {std::pair{"Effects", 424.0}, {"Music", 496.0}}) {
    auto text = unstretched(centredLabel(caption, {ROUNDED_FONT, 19, FOAM}, 0, 0, PANEL_W, 28), 0, y);
    page.addChild(text);
  }
  page.addChild(track("SfxTrack", 466));
  page.addChild(track("MusicTrack", 538));
}

} // namespace bubble::art
