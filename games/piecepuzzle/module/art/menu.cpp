// The menu, its how-to panel and the opening slide.
#include "art/art.hpp"
#include "art/drawing.hpp"
#include "art/layout.hpp"
#include "art/palette.hpp"

#include "qf/movie_clip.hpp"
#include "qf/text.hpp"

namespace piecepuzzle::art {
namespace {

std::shared_ptr<qf::Sprite> named(const char* name) {
  auto s = std::make_shared<qf::Sprite>();
  s->name = name;
  return s;
}

// A little board of 4 by 4 with a few pieces on it, at (x, y), cells `size` wide.
void miniBoard(qf::Graphics& g, double x, double y, double size, const int (&frames)[16]) {
  // Gap and padding follow the cell size: at 28 the pitch is 29.68 and the padding 5.04, which
  // makes a tray about 127 wide.
  double pitch = size * 1.06, pad = size * 0.18;
  tray(g, x, y, 4 * pitch - (pitch - size) + 2 * pad, 4 * pitch - (pitch - size) + 2 * pad, size * 0.3);
  for (int i = 0; i < 16; ++i) {
    double cx = x + pad + (i % 4) * pitch, cy = y + pad + (i / 4) * pitch;
    // Frame 1 stands for an empty cell and is drawn as a hollow, because gemTile would paint it in
    // the default colour. The frames are listed row by row, so index 6 is the third cell of the
    // second row.
    if (frames[i] == 1) {
      g.beginFill(0x000000, 0.25);
      g.drawRoundRect(cx, cy, size, size, size * 0.36);
      g.endFill();
    } else {
      gemTile(g, frames[i], cx, cy, size);
    }
  }
}

} // namespace

std::shared_ptr<qf::Sprite> makeBackdrop() {
  auto s = std::make_shared<qf::Sprite>();
  table(s->graphics(), STAGE_W, STAGE_H);
  // Lets the pointer pass, as this table is only scenery behind other things.
  s->mouseEnabled = false;
  return s;
}

// The parts are drawn at their stage coordinates, leaving the sprite's own position at zero. The
// tiles take colours 2 to 5 in reading order, the last one at (534, 58).
std::shared_ptr<qf::Sprite> makeTitle() {
  auto title = std::make_shared<qf::Sprite>();
  qf::Graphics& g = title->graphics();
  // Four tiles, one of each colour, before the name.
  for (int i = 0; i < 4; ++i) gemTile(g, 2 + i, 494 + (i % 2) * 40, 18 + (i / 2) * 40, 36);
  auto name = label("Four Boards", {54, CREAM, qf::TextAlign::Left}, 586, 8, 420, 76);
  name->filters = {textOutline(NIGHT, 0.8)};
  title->addChild(name);
  auto tag = label("fill a board, clear a board", {19, MIST, qf::TextAlign::Left, false}, 590, 72, 420, 30);
  title->addChild(tag);
  title->mouseEnabled = false;
  title->mouseChildren = false;
  return title;
}

std::shared_ptr<qf::Sprite> makeBannerSpot() {
  auto spot = std::make_shared<qf::Sprite>();
  qf::Graphics& g = spot->graphics();
  // Both samples leave three cells empty, so they show boards about to be filled. The rewards
  // below are plain text and repeat the figures in makeHowToPanel, so a change of scoring has to
  // be made in both places.
  const int a[16] = {2, 2, 1, 3, 2, 4, 4, 3, 1, 4, 5, 5, 3, 3, 1, 5};
  const int b[16] = {4, 4, 4, 4, 4, 4, 1, 4, 4, 1, 1, 4, 4, 4, 4, 4};
  miniBoard(g, AD_X + 16, AD_Y + 40, 28, a);
  miniBoard(g, AD_X + 158, AD_Y + 40, 28, b);
  spot->addChild(centredLabel("mixed", {17, MIST, qf::TextAlign::Center, false}, AD_X + 16, AD_Y + 180, 126, 24));
  spot->addChild(centredLabel("+2000", {22, GOLD}, AD_X + 16, AD_Y + 202, 126, 30));
  spot->addChild(centredLabel("one colour", {17, MIST, qf::TextAlign::Center, false}, AD_X + 158, AD_Y + 180, 126, 24));
  spot->addChild(centredLabel("+5000", {22, GOLD}, AD_X + 158, AD_Y + 202, 126, 30));
  spot->addChild(centredLabel("Fill a board to clear it", {20, CREAM}, AD_X, AD_Y - 2, 300, 34));
  spot->mouseEnabled = false;
  spot->mouseChildren = false;
  return spot;
}

std::shared_ptr<qf::TextField> makeVersion(const std::string& text) {
  // Right-aligned in a box ending at x = 1010, so a longer version grows to the left and keeps its
  // distance from the stage edge.
  auto v = label(text, {16, MIST, qf::TextAlign::Right, false}, 840, 566, 170, 26);
  v->name = "VersionNumber";
  return v;
}

// The outer sprite is a bare holder; the card, text and button hang on the inner one, whose origin
// is the card's top-left corner.
std::shared_ptr<qf::Sprite> makeHowToPanel() {
  auto mcc = named("howto_mcc");
  auto howto = named("howto");
  mcc->addChild(howto);
  constexpr double W = 500, H = 440;
  qf::Graphics& g = howto->graphics();
  card(g, 0, 0, W, H, 24);
  howto->addChild(centredLabel("How to play", {36, INK}, 0, 14, W, 52));
  const char* text =
      "Point at a cell and click: the piece lands with its ringed tile there, if all of it fits on that "
      "board.\n"
      "A piece scores its points, and up to 200 more the fuller the bar is.\n"
      "A full board of mixed colours scores 2000 and clears. One of a single colour scores 5000, clears "
      "all four boards and gives a life back.\n"
      "A timeout, or a click on the trash or the table, costs a life. The eleventh loss ends the game.";
  // The text box ends at 360 and the button starts at 370, so added lines of rules soon need a
  // taller card.
  howto->addChild(label(text, {18, INK, qf::TextAlign::Left, false, 2}, 26, 70, W - 52, 290, true));
  auto back = goldButton("back2", "Got it", 160, 46, 22);
  back->x = (W - 160) / 2;
  back->y = H - 70;
  howto->addChild(back);
  return mcc;
}

std::shared_ptr<qf::Sprite> makeBoardsPreview() {
  auto s = std::make_shared<qf::Sprite>();
  qf::Graphics& g = s->graphics();
  for (int b = 1; b <= 4; ++b) {
    tray(g, boardX(b), boardY(b), BOARD_SIZE, BOARD_SIZE);
    // One fill covers the sixteen cells of a board. The last column of board 1 starts at 472 and
    // ends at 526, leaving the same padding of 9 to the tray's edge at 535 as on the left.
    g.beginFill(0x000000, 0.22);
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 4; ++c) g.drawRoundRect(cellX(b, c), cellY(b, r), CELL_SHOWN, CELL_SHOWN, 16);
    g.endFill();
  }
  s->mouseEnabled = false;
  return s;
}

// Both halves keep their origin at the stage corner and draw their art where it belongs, so they
// form a closed panel while both stand at x = 0, and moving either one sideways opens it.
std::shared_ptr<qf::Sprite> makeSlide() {
  auto bc = named("bc");
  // Two halves of one panel that part to let the boards through.
  for (int half = 0; half < 2; ++half) {
    auto side = named(half == 0 ? "side1" : "side2");
    qf::Graphics& g = side->graphics();
    double x0 = half == 0 ? 0 : STAGE_W / 2;
    g.beginGradientFill(verticalGradient(NIGHT_LIGHT, NIGHT, x0, 0, STAGE_W / 2, STAGE_H));
    g.drawRect(x0, 0, STAGE_W / 2, STAGE_H);
    g.endFill();
    g.beginGradientFill(verticalGradient(shade(GOLD, 0.3), GOLD_DEEP, x0, 0, STAGE_W / 2, STAGE_H));
    // The two strips meet at x = 512 and look like one gold seam 12 wide until the halves part.
    g.drawRect(half == 0 ? STAGE_W / 2 - 6 : STAGE_W / 2, 0, 6, STAGE_H);
    g.endFill();
    // Gives the left half colours 2 and 3 and the right half 4 and 5. The tiles end at 496 and
    // resume at 528, 16 from the middle on each side, and the words below keep the same distance.
    for (int i = 0; i < 2; ++i)
      gemTile(g, 2 + half * 2 + i, (half == 0 ? STAGE_W / 2 - 92 : STAGE_W / 2 + 16) + i * 40, 238, 36);
    auto word = label(half == 0 ? "Four" : "Boards", {54, CREAM, half == 0 ? qf::TextAlign::Right : qf::TextAlign::Left},
                      half == 0 ? 0 : STAGE_W / 2 + 16, 282, STAGE_W / 2 - 16, 76);
    word->filters = {textOutline(NIGHT, 0.8)};
    side->addChild(word);
    bc->addChild(side);
  }
  bc->mouseEnabled = false;
  bc->mouseChildren = false;
  return bc;
}

} // namespace piecepuzzle::art
