// Buttons and the pause cover.
#include "art/art.hpp"
#include "art/drawing.hpp"
#include "art/layout.hpp"
#include "art/palette.hpp"

#include "qf/input_events.hpp"
#include "qf/movie_clip.hpp"

#include <numbers>

namespace piecepuzzle::art {
namespace {

// lift is added to both ends of the face gradient, brightening it as a whole: 0.08 turns 0.28 and
// -0.06 into 0.36 and 0.02. The darker lip is not affected. It lies 4 lower, so the drawing is
// taller than h.
void buttonFace(qf::Graphics& g, double w, double h, std::uint32_t color, double lift) {
  double r = h / 2;
  softShadow(g, 0, 4, w, h, r, 0.35);
  g.beginFill(shade(color, -0.42));
  g.drawRoundRect(0, 4, w, h, r * 2);
  g.endFill();
  g.beginGradientFill(verticalGradient(shade(color, 0.28 + lift), shade(color, -0.06 + lift), 0, 0, w, h));
  g.drawRoundRect(0, 0, w, h, r * 2);
  g.endFill();
  g.beginGradientFill(verticalGradient(WHITE, WHITE, 0, 0, w, h * 0.5, 0.5, 0.04));
  g.drawRoundRect(6, 3, w - 12, h * 0.44, r * 2 - 8);
  g.endFill();
}

std::shared_ptr<qf::Shape> face(double w, double h, std::uint32_t color, double lift) {
  auto s = std::make_shared<qf::Shape>();
  buttonFace(s->graphics(), w, h, color, lift);
  return s;
}

// The fill is opened before the switch, and only the pause bars leave it open for the endFill at
// the bottom. The other two icons use strokes, so they close it themselves and return.
void drawIcon(qf::Graphics& g, Icon icon, double cx, double cy, std::uint32_t c) {
  g.beginFill(c);
  switch (icon) {
  case Icon::Pause:
    g.drawRoundRect(cx - 10, cy - 12, 7, 24, 4);
    g.drawRoundRect(cx + 3, cy - 12, 7, 24, 4);
    break;
  case Icon::Sound:
    g.drawPolygon({{cx - 13, cy - 5}, {cx - 6, cy - 5}, {cx + 3, cy - 13}, {cx + 3, cy + 13}, {cx - 6, cy + 5},
                   {cx - 13, cy + 5}});
    // The fill has to end before the sound waves are drawn, or the open curves would be filled as
    // areas.
    g.endFill();
    g.lineStyle(3, c, 1);
    g.moveTo(cx + 8, cy - 7);
    g.curveTo(cx + 13, cy, cx + 8, cy + 7);
    g.moveTo(cx + 12, cy - 12);
    g.curveTo(cx + 20, cy, cx + 12, cy + 12);
    g.lineStyle();
    return;
  case Icon::Exit: {
    // A door with an arrow leaving it.
    g.endFill();
    g.lineStyle(3.5, c, 1);
    g.moveTo(cx + 2, cy - 13);
    g.lineTo(cx - 12, cy - 13);
    g.lineTo(cx - 12, cy + 13);
    g.lineTo(cx + 2, cy + 13);
    g.moveTo(cx - 4, cy);
    g.lineTo(cx + 12, cy);
    g.moveTo(cx + 6, cy - 7);
    g.lineTo(cx + 13, cy);
    g.lineTo(cx + 6, cy + 7);
    g.lineStyle();
    return;
  }
  }
  g.endFill();
}

} // namespace

// Builds a clip of two frames that share one caption. The faces sit at depth 1 and replace each
// other, while the caption at depth 2 spans both frames and stays on top. Moving between the
// frames is left to whoever holds the button.
std::shared_ptr<qf::MovieClip> makeMenuButton(const std::string& text, double w, double h) {
  auto timeline = std::make_shared<qf::Timeline>();
  timeline->totalFrames = 2;
  // Both frames stop, so the playhead rests on the chosen face instead of running on to the other.
  timeline->stopFrames = {1, 2};
  qf::Placement normal;
  normal.depth = 1;
  normal.from = normal.to = 1;
  // Captures the sizes by value, because the timeline keeps this function after makeMenuButton has
  // returned.
  normal.create = [w, h] { return face(w, h, GOLD, 0); };
  qf::Placement lit;
  lit.depth = 1;
  lit.from = lit.to = 2;
  lit.create = [w, h] { return face(w, h, shade(GOLD, 0.12), 0.08); };
  qf::Placement caption;
  caption.depth = 2;
  caption.from = 1;
  caption.to = 2;
  // In a sprite of its own: a placement sets its child's position, which
  // would undo the label's centring on the face.
  caption.create = [text, w, h] {
    auto holder = std::make_shared<qf::Sprite>();
    holder->addChild(centredLabel(text, {26, INK}, 0, 2, w, h));
    return holder;
  };
  timeline->placements = {normal, lit, caption};
  auto button = std::make_shared<qf::MovieClip>(timeline);
  button->buttonMode = true;
  button->mouseChildren = false;
  return button;
}

std::shared_ptr<qf::Sprite> makeNextButton() {
  auto b = std::make_shared<qf::Sprite>();
  qf::Graphics& g = b->graphics();
  g.beginFill(SLATE_DEEP, 0.9);
  g.drawRoundRect(0, 0, 120, 34, 34);
  g.endFill();
  g.lineStyle(1.5, MIST, 0.6);
  // Inset by half the stroke's width, so the outline stays within the 120 by 34 pill.
  g.drawRoundRect(0.75, 0.75, 118.5, 32.5, 32);
  g.lineStyle();
  auto l = centredLabel("Next  \u203A", {18, MIST}, 0, 0, 120, 34);
  b->addChild(l);
  b->buttonMode = true;
  b->mouseChildren = false;
  return b;
}

std::shared_ptr<qf::Sprite> makeIconButton(Icon icon) {
  constexpr double S = 56;
  auto b = std::make_shared<qf::Sprite>();
  // The face is a child of its own, so a press can push it down by 3 while the button keeps its
  // position.
  auto up = std::make_shared<qf::Sprite>();
  auto draw = [icon](qf::Graphics& g, double lift) {
    // The face is repainted on the same Graphics at each hover change; without clearing, the
    // translucent shadow and shine would build up.
    g.clear();
    softShadow(g, 0, 4, S, S, S / 2, 0.35);
    g.beginFill(shade(SAPPHIRE, -0.5));
    g.drawCircle(S / 2, S / 2 + 4, S / 2);
    g.endFill();
    g.beginGradientFill(verticalGradient(shade(SAPPHIRE, 0.3 + lift), shade(SAPPHIRE, -0.15 + lift), 0, 0, S, S));
    g.drawCircle(S / 2, S / 2, S / 2);
    g.endFill();
    g.beginGradientFill(verticalGradient(WHITE, WHITE, 0, 0, S, S / 2, 0.45, 0.03));
    g.drawEllipse(8, 3, S - 16, S * 0.42);
    g.endFill();
    drawIcon(g, icon, S / 2, S / 2, WHITE);
  };
  draw(up->graphics(), 0);
  b->addChild(up);
  b->buttonMode = true;
  b->mouseChildren = false;
  // The handlers keep a plain pointer to the face, so it must remain a child of the button for as
  // long as the button can receive events.
  auto* facePtr = up.get();
  b->on(qf::MouseEvent::ROLL_OVER, [draw, facePtr](qf::Event&) { draw(facePtr->graphics(), 0.12); });
  b->on(qf::MouseEvent::ROLL_OUT, [draw, facePtr](qf::Event&) {
    draw(facePtr->graphics(), 0);
    // A press that is dragged off the button may be released elsewhere, so leaving also lifts the
    // face again.
    facePtr->y = 0;
  });
  b->on(qf::MouseEvent::MOUSE_DOWN, [facePtr](qf::Event&) { facePtr->y = 3; });
  b->on(qf::MouseEvent::MOUSE_UP, [facePtr](qf::Event&) { facePtr->y = 0; });
  return b;
}

// The card is centred on the stage at (512, 300), and the coordinates below are worked out for a
// stage of 1024 by 600; only the dark sheet follows STAGE_W and STAGE_H.
std::shared_ptr<qf::Sprite> makePausedClip() {
  auto cover = std::make_shared<qf::Sprite>();
  qf::Graphics& g = cover->graphics();
  g.beginFill(NIGHT, 0.78);
  g.drawRect(0, 0, STAGE_W, STAGE_H);
  g.endFill();
  card(g, 342, 170, 340, 260, 26);
  g.beginFill(GOLD_DEEP);
  g.drawCircle(512, 262, 46);
  g.endFill();
  g.beginGradientFill(verticalGradient(shade(GOLD, 0.4), GOLD, 466, 212, 92, 92));
  g.drawCircle(512, 258, 44);
  g.endFill();
  g.beginFill(WHITE);
  // The triangle reaches further right of the disc's centre than left, 24 against 13, so that its
  // visual weight falls near the middle.
  g.drawPolygon({{499, 236}, {499, 280}, {536, 258}});
  g.endFill();
  cover->addChild(centredLabel("Paused", {40, INK}, 342, 312, 340, 54));
  cover->addChild(centredLabel("Click anywhere to play on", {19, shade(INK, 0.3), qf::TextAlign::Center, false}, 342,
                               364, 340, 34));
  // Clicks on the texts count as clicks on the cover, which lets the whole stage answer as one
  // target.
  cover->mouseChildren = false;
  return cover;
}

} // namespace piecepuzzle::art
