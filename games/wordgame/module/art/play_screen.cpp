// The play screen: jungle backdrop, branch and jam jar on the left, the
// board of hidden words, score and buttons above it, tiles and volume
// sliders below.
#include "art/art.hpp"
#include "art/drawing.hpp"
#include "art/layout.hpp"
#include "art/palette.hpp"
#include "art/push_button.hpp"
#include "bind.hpp"

#include "qf/filters.hpp"
#include "qf/movie_clip.hpp"
#include "qf/symbol_library.hpp"
#include "qf/text.hpp"

#include <cmath>
#include <numbers>

namespace wordgame::art {
namespace {

// Shared by the tiles and the sockets beneath them. A step of 64 leaves 8 pixels between tiles,
// and the sixth ends at 336 + 5 * 64 + 56 = 712, just short of the slider panel at 714.
constexpr double TILE_X = 336, TILE_Y = 516, TILE_W = 56, TILE_H = 60, TILE_STEP = 64;

// Leaves scattered over the backdrop, the same on every run.
void leafPattern(qf::Graphics& g) {
  std::uint32_t seed = 20240611;
  // A linear congruential generator: the unsigned product wraps at 32 bits by design, and dividing
  // by 2 to the 32nd gives a value from 0 up to but not including 1.
  auto next = [&] { return (seed = seed * 1664525u + 1013904223u) / 4294967296.0; };
  for (int i = 0; i < 70; ++i) {
    // Each leaf draws four numbers in this order, so adding, dropping or reordering a draw changes
    // the whole pattern after it.
    double x = next() * 1024, y = next() * 600, size = 26 + next() * 40, turn = next() * 2 * std::numbers::pi;
    // (dx, dy) runs from stem to tip. (nx, ny) is that vector turned a quarter and scaled to 0.35,
    // and pushes the two edges out to opposite sides.
    double dx = std::cos(turn) * size, dy = std::sin(turn) * size, nx = -dy * 0.35, ny = dx * 0.35;
    // Every third leaf, starting with the first, is white and half as strong as the green ones.
    g.beginFill(i % 3 ? LEAF_LIGHT : WHITE, i % 3 ? 0.07 : 0.035);
    g.moveTo(x, y);
    g.curveTo(x + dx / 2 + nx, y + dy / 2 + ny, x + dx, y + dy);
    g.curveTo(x + dx / 2 - nx, y + dy / 2 - ny, x, y);
    g.endFill();
  }
}

void branch(qf::Graphics& g) {
  g.beginGradientFill(verticalGradient(0x8A5A2B, WOOD_DEEP, 0, 62, 340, 34));
  // Starts left of the screen's edge so that the cut end of the branch stays out of sight.
  g.moveTo(-10, 70);
  g.curveTo(150, 58, 336, 62);
  g.curveTo(344, 70, 334, 76);
  g.curveTo(190, 80, 160, 96);
  g.curveTo(120, 92, -10, 96);
  g.endFill();
  g.lineStyle(2, 0x4A2A0E, 0.5);
  g.moveTo(20, 80);
  g.curveTo(90, 74, 150, 80);
  g.moveTo(200, 70);
  g.curveTo(260, 66, 320, 68);
  g.lineStyle();
  g.beginFill(0x5A3412);
  g.drawEllipse(152, 82, 20, 14); // the knot the vine hangs from
  g.endFill();
  // Each row holds a clump's centre x, centre y and half width. The first spans x from -12 to 48
  // and is 33 high; its lighter patch is smaller and sits towards the upper left.
  const double clumps[][3] = {{18, 64, 30}, {62, 58, 24}, {248, 56, 28}, {300, 60, 22}, {110, 60, 18}};
  for (const auto& c : clumps) {
    g.beginFill(LEAF, 0.95);
    g.drawEllipse(c[0] - c[2], c[1] - c[2] * 0.55, c[2] * 2, c[2] * 1.1);
    g.endFill();
    g.beginFill(LEAF_LIGHT, 0.8);
    g.drawEllipse(c[0] - c[2] * 0.7, c[1] - c[2] * 0.6, c[2] * 1.2, c[2] * 0.6);
    g.endFill();
  }
}

void jamJar(qf::Graphics& g) {
  // The jar is centred on x = 72 + 180 / 2 = 162, which is ROPE_X, so the figure sinks straight
  // towards it. Glass and jam run a few pixels past the screen's height of 600, which hides their
  // rounded bottoms.
  softShadow(g, 72, 494, 180, 106, 26, 0.35);
  g.beginFill(0xD8F0F5, 0.35);
  g.drawRoundRect(72, 494, 180, 110, 46);
  g.endFill();
  g.beginGradientFill(verticalGradient(BERRY_LIGHT, BERRY_DEEP, 80, 516, 164, 84));
  g.drawRoundRect(80, 516, 164, 90, 36);
  g.endFill();
  g.beginFill(shade(BERRY_LIGHT, 0.2));
  g.drawEllipse(82, 510, 160, 18);
  g.endFill();
  for (auto [x, y, r] : {std::tuple{120.0, 518.0, 5.0}, {168.0, 515.0, 7.0}, {204.0, 520.0, 4.0}}) {
    g.beginFill(WHITE, 0.35);
    g.drawCircle(x, y, r);
    g.endFill();
  }
  g.lineStyle(5, WHITE, 0.55);
  g.moveTo(88, 520);
  g.curveTo(84, 560, 94, 590);
  g.lineStyle();
  // The rim is drawn after the glass and jam because it has to cover their upper edge.
  g.beginGradientFill(verticalGradient(0xEAF8FB, 0x9CC7D2, 62, 486, 200, 16));
  g.drawRoundRect(62, 486, 200, 16, 14);
  g.endFill();
  g.beginFill(CREAM);
  // This plate has the same rectangle as the JAM label that buildPlayScreen adds, so move the two
  // together.
  g.drawRoundRect(116, 548, 92, 34, 10);
  g.endFill();
  g.lineStyle(2, BERRY_DEEP, 0.6);
  g.drawRoundRect(119, 551, 86, 28, 8);
  g.lineStyle();
}

void board(qf::Graphics& g) {
  softShadow(g, 343, 68, 667, 386, 26, 0.4);
  g.beginGradientFill(verticalGradient(0xD08A42, WOOD_DEEP, 343, 68, 667, 386));
  g.drawRoundRect(343, 68, 667, 386, 52);
  g.endFill();
  // The cream face is inset by 7 on each side, and what stays uncovered is the wooden frame.
  g.beginGradientFill(verticalGradient(CREAM, PARCHMENT, 350, 75, 653, 372));
  g.drawRoundRect(350, 75, 653, 372, 40);
  g.endFill();
}

std::shared_ptr<qf::Sprite> tile(int i) {
  auto t = std::make_shared<qf::Sprite>();
  // Names count from 1 while i counts from 0, so the tiles are sc1 to sc6.
  t->name = "sc" + std::to_string(i + 1);
  t->x = TILE_X + TILE_STEP * i;
  t->y = TILE_Y;
  // Clicks on the letter are reported for the tile itself and not for its text field.
  t->mouseChildren = false;
  raisedBox(t->graphics(), 0, 0, TILE_W, TILE_H, 11, 0xFBE3AE, 5);
  auto text = centredLabel("", {ROUNDED_FONT, 34, INK}, 0, 2, TILE_W, TILE_H - 4);
  text->name = "text";
  t->addChild(text);
  return t;
}

std::shared_ptr<qf::Sprite> knob(const char* name, double y) {
  auto k = std::make_shared<qf::Sprite>();
  k->name = name;
  // The origin is the knob's centre, so its x is directly the position on the track; it starts at
  // the left end.
  k->x = SLIDER_LEFT;
  k->y = y;
  k->buttonMode = true;
  qf::Graphics& g = k->graphics();
  g.beginFill(0x000000, 0.001); // a generous grip around the visible knob
  g.drawCircle(0, 0, 22);
  g.endFill();
  g.beginFill(0x000000, 0.3);
  g.drawCircle(0, 2.5, 14);
  g.endFill();
  g.beginFill(WHITE);
  g.drawCircle(0, 0, 14);
  g.endFill();
  g.beginGradientFill(litSphere(shade(SUN, 0.5), SUN, SUN_DEEP, -11, -11, 22, 22));
  g.drawCircle(0, 0, 11);
  g.endFill();
  return k;
}

void sliderPanel(qf::Graphics& g) {
  insetBox(g, 714, 496, 300, 94, 18, JUNGLE_DEEP);
  for (double y : {MUSIC_Y, SFX_Y}) {
    g.beginFill(0x000000, 0.45);
    // The groove reaches 3 pixels past either end of the knob's travel, from 730 to 966, which
    // leaves room for the symbols further right.
    g.drawRoundRect(SLIDER_LEFT - 3, y - 4, SLIDER_WIDTH + 6, 8, 8);
    g.endFill();
    g.beginFill(LEAF_LIGHT, 0.55);
    g.drawRoundRect(SLIDER_LEFT - 2, y - 2, SLIDER_WIDTH + 4, 4, 4);
    g.endFill();
  }
  // A note for music, a speaker for effects.
  g.beginFill(CREAM);
  // The symbols use fixed coordinates around y = 521 and 565, so they have to be moved by hand if
  // MUSIC_Y or SFX_Y changes.
  g.drawEllipse(982, 524, 11, 8);
  g.drawRect(991, 508, 2.5, 20);
  g.drawPolygon({{991, 508}, {1001, 512}, {1001, 517}, {993.5, 514}});
  g.drawRect(983, 560, 6, 10);
  g.drawPolygon({{989, 560}, {998, 553}, {998, 577}, {989, 570}});
  g.endFill();
  g.lineStyle(2, CREAM);
  g.moveTo(1002, 559);
  g.curveTo(1006, 565, 1002, 571);
  g.lineStyle();
}

std::shared_ptr<PushButton> button(const char* name, const std::string& text, double x, double y, double w, double h,
                                   std::uint32_t color, double fontSize) {
  return placedButton(name, text, PushButton::Style{w, h, color, 14, fontSize}, x, y);
}

std::shared_ptr<PushButton> iconButton(const char* name, PushButton::Icon icon, double x, std::uint32_t color) {
  // A radius of half the 44 pixel side makes the button round. The icon draws around 0, 0, which
  // PushButton places at the button's centre.
  auto b = std::make_shared<PushButton>(std::move(icon), PushButton::Style{44, 44, color, 22});
  b->name = name;
  b->x = x;
  b->y = 8;
  return b;
}

// Points at New Game from its left, in the gap after the logo: below the
// button it would cover the first row of the grid whenever it comes back
// after a game.
std::shared_ptr<qf::MovieClip> hintArrow() {
  auto timeline = std::make_shared<qf::Timeline>();
  timeline->totalFrames = 32;
  qf::Placement p;
  p.depth = 1;
  p.from = 1;
  p.to = 32;
  p.create = [] {
    auto arrow = std::make_shared<qf::Shape>();
    qf::Graphics& g = arrow->graphics();
    g.beginFill(BERRY_DEEP, 0.5);
    g.drawPolygon({{-2, 3}, {-28, 25}, {-28, 12}, {-52, 12}, {-52, -6}, {-28, -6}, {-28, -19}});
    g.endFill();
    g.beginGradientFill(verticalGradient(shade(SUN, 0.4), SUN_DEEP, -48, -20, 48, 40));
    g.drawPolygon({{0, 0}, {-25, 20}, {-25, 8}, {-48, 8}, {-48, -8}, {-25, -8}, {-25, -20}});
    g.endFill();
    return arrow;
  };
  qf::PlacedState rest, back;
  back.x = -10;
  // The arrow is 10 pixels further left at frame 16 and back at its starting place by frame 32, so
  // going round to frame 1 makes no jump.
  p.keys = {{1, rest, true}, {16, back, true}, {32, rest, false}};
  timeline->placements.push_back(std::move(p));
  auto clip = std::make_shared<qf::MovieClip>(timeline);
  clip->name = "mcArrow";
  // The tip is at the clip's origin: 6 pixels left of New Game, which starts at 350, and level
  // with its middle, 8 + 48 / 2 = 32.
  clip->x = 344;
  clip->y = 32;
  // The arrow is only a pointer, so neither it nor its contents may catch clicks meant for what
  // lies beneath.
  clip->mouseEnabled = false;
  clip->mouseChildren = false;
  return clip;
}

} // namespace

std::shared_ptr<qf::Sprite> makeBackdrop() {
  auto backdrop = std::make_shared<qf::Sprite>();
  qf::Graphics& g = backdrop->graphics();
  qf::Gradient sky;
  // Each stop gives colour, opacity and a position from 0 to 255. The quarter turn in the matrix
  // makes them run from top to bottom, so the middle colour falls at about 110 / 255 * 600 = 259.
  sky.stops = {{0x2F8F68, 1, 0}, {JUNGLE, 1, 110}, {JUNGLE_DEEP, 1, 255}};
  sky.matrix = qf::Graphics::gradientBox(1024, 600, std::numbers::pi / 2);
  g.beginGradientFill(sky);
  g.drawRect(0, 0, 1024, 600);
  g.endFill();
  // Light falling through the canopy.
  for (double x : {120.0, 420.0, 760.0}) {
    g.beginFill(0xFFF3B0, 0.045);
    // Each shaft leans right and widens from 90 at the top to 150 at the bottom; the last ends at
    // 1020, just inside the screen.
    g.drawPolygon({{x, 0}, {x + 90, 0}, {x + 260, 600}, {x + 110, 600}});
    g.endFill();
  }
  leafPattern(g);
  backdrop->mouseEnabled = false;
  return backdrop;
}

// Children are stacked in the order they are added, so the sequence here decides what covers what:
// scenery, text, tiles and buttons, the clock, and finally the panels.
void buildPlayScreen(qf::Sprite& screen, const qf::SymbolLibrary& symbols) {
  screen.addChild(makeBackdrop());
  auto scenery = std::make_shared<qf::Sprite>();
  scenery->mouseEnabled = false;
  screen.addChild(scenery);
  qf::Graphics& g = scenery->graphics();
  // Undergrowth along the bottom of the clock's column.
  g.beginFill(JUNGLE_DEEP, 0.8);
  // The bushes are 90 wide but only 52 apart, so they overlap, and odd ones stand 14 higher to
  // break up the line.
  for (int i = 0; i < 7; ++i) g.drawEllipse(-30 + 52.0 * i, 560 - (i % 2) * 14, 90, 70);
  g.endFill();
  branch(g);
  jamJar(g);
  board(g);
  insetBox(g, 548, 10, 226, 46, 14, JUNGLE_DEEP);
  // A socket stays behind for each tile, placed from the same constants that tile() uses.
  for (int i = 0; i < 6; ++i) insetBox(g, TILE_X + TILE_STEP * i, TILE_Y + 2, TILE_W, TILE_H + 2, 11, JUNGLE_DEEP);
  insetBox(g, 432, 462, 186, 46, 14, CREAM);
  sliderPanel(g);

  auto logo = label("Glimberry", {ROUNDED_FONT, 40, CREAM}, 14, 4, 320, 56);
  logo->filters = {qf::filter<qf::GlowFilter>(BERRY_DEEP, 1, 4, 4, 8, 2),
                   qf::filter<qf::DropShadowFilter>(3, 90, 0x000000, 0.35, 4, 4)};
  screen.addChild(logo);
  screen.addChild(centredLabel("JAM", {ROUNDED_FONT, 18, BERRY_DEEP}, 116, 548, 92, 34));
  screen.addChild(label("SCORE", {ROUNDED_FONT, 13, SUN}, 562, 14, 80, 20));
  // g is still the scenery's graphics, so this disc lies beneath the labels already added and the
  // multiplier text added later.
  g.beginFill(SUN_DEEP);
  g.drawCircle(822, 35, 25);
  g.endFill();
  g.beginGradientFill(litSphere(shade(SUN, 0.55), SUN, SUN_DEEP, 799, 8, 46, 46));
  g.drawCircle(822, 32, 24);
  g.endFill();

  // Left empty here. Its place in the order puts whatever is added to it above the board but below
  // the panels.
  auto letters = std::make_shared<qf::Sprite>();
  letters->name = "letters";
  letters->mouseEnabled = false;
  letters->mouseChildren = false;
  screen.addChild(letters);

  auto score = label("0", {ROUNDED_FONT, 28, WHITE, true, qf::TextAlign::Right}, 600, 14, 164, 40);
  score->name = "score";
  screen.addChild(score);
  auto multiplier = centredLabel("4x", {ROUNDED_FONT, 21, BERRY_DEEP}, 797, 8, 50, 48);
  multiplier->name = "multiplier";
  screen.addChild(multiplier);
  auto typed = label("", {ROUNDED_FONT, 28, INK}, 432, 468, 186, 38);
  typed->name = "typedWord";
  // Lets the word receive clicks, which the help text offers as a way to take a letter back.
  typed->mouseEnabled = true;
  screen.addChild(typed);

  for (int i = 0; i < 6; ++i) screen.addChild(tile(i));

  screen.addChild(button("btnNewGame", "New Game", 350, 8, 180, 48, BERRY, 22));
  screen.addChild(button("btnScramble", "Shuffle", 336, 464, 90, 42, SUN_DEEP, 17));
  screen.addChild(button("btnSubmit", "Submit", 624, 464, 88, 42, LEAF, 17));
  screen.addChild(iconButton(
      "btnPause",
      [](qf::Graphics& ig, std::uint32_t c) {
        ig.beginFill(c);
        ig.drawRoundRect(-9, -10, 6, 20, 3);
        ig.drawRoundRect(3, -10, 6, 20, 3);
        ig.endFill();
      },
      866, SKY));
  screen.addChild(iconButton(
      "btnMoreGames",
      [](qf::Graphics& ig, std::uint32_t c) {
        ig.beginFill(c);
        // Four squares of 9 with a gap of 2, from -10 to 10 both ways, so the symbol is centred.
        for (double x : {-10.0, 1.0})
          for (double y : {-10.0, 1.0}) ig.drawRoundRect(x, y, 9, 9, 4);
        ig.endFill();
      },
      918, SUN_DEEP));
  screen.addChild(iconButton(
      "btnQuitApp",
      [](qf::Graphics& ig, std::uint32_t c) {
        // Unlike the other two icons this one is stroked, so the colour goes to the line style and
        // not to a fill.
        ig.lineStyle(5, c, 1, qf::CapsStyle::Round);
        ig.moveTo(-7, -7);
        ig.lineTo(7, 7);
        ig.moveTo(7, -7);
        ig.lineTo(-7, 7);
        ig.lineStyle();
      },
      970, CORAL));

  auto rope = makeRope();
  rope->name = "sprRope";
  rope->x = ROPE_X;
  rope->y = ROPE_Y;
  // The rope starts with no length and grows by its vertical scale, its anchor staying in place.
  rope->scaleY = 0;
  screen.addChild(rope);
  auto man = makeMan();
  man->name = "sprMan";
  man->x = ROPE_X;
  // MAN_TOP is 15 below ROPE_Y, the distance the figure keeps from the rope's end. It is added
  // after the rope so that the stem covers that end.
  man->y = MAN_TOP;
  screen.addChild(man);

  screen.addChild(knob("mcMusicVol", MUSIC_Y));
  screen.addChild(knob("mcSfxVol", SFX_Y));
  // The symbols must be registered under these names. Coming after the controls, the panels cover
  // them.
  for (const char* panel : {"mcAD", "mcHelp", "mcDict"}) screen.addChild(createSymbol<qf::Sprite>(symbols, panel));
  auto gameOverPanel = createSymbol<qf::Sprite>(symbols, "mcGameOver");
  // This panel is positioned here because its contents are laid out around its top centre.
  gameOverPanel->x = GAME_OVER_X;
  gameOverPanel->y = GAME_OVER_Y;
  screen.addChild(gameOverPanel);
  screen.addChild(hintArrow());
}

} // namespace wordgame::art
