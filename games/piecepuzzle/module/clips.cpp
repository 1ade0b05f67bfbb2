#include "clips.hpp"

#include "art/drawing.hpp"
#include "art/layout.hpp"
#include "art/palette.hpp"
#include "main_shell.hpp"
#include "pieces.hpp"

#include "qf/text.hpp"

#include <algorithm>

namespace piecepuzzle {
namespace {

using namespace art;

std::shared_ptr<const qf::Timeline> cellTimeline() {
  auto t = std::make_shared<qf::Timeline>();
  t->totalFrames = 5;
  t->stopFrames = {1, 2, 3, 4, 5};
  for (int colour = FIRST_COLOUR; colour <= LAST_COLOUR; ++colour) {
    qf::Placement tile;
    tile.depth = 1;
    tile.from = tile.to = colour;
    tile.create = [colour] {
      auto s = std::make_shared<qf::Shape>();
      gemTile(s->graphics(), colour, 0, 0, CELL);
      return s;
    };
    t->placements.push_back(std::move(tile));
  }
  return t;
}

// The tiles of one piece type in the colour of each frame (frame 1 plain),
// the anchor's tile centred on the origin.
std::shared_ptr<qf::MovieClip> pieceShape(int type) {
  auto t = std::make_shared<qf::Timeline>();
  t->totalFrames = 5;
  t->stopFrames = {1, 2, 3, 4, 5};
  for (int frame = 1; frame <= 5; ++frame) {
    qf::Placement tiles;
    tiles.depth = 1;
    tiles.from = tiles.to = frame;
    tiles.create = [type, frame] {
      auto s = std::make_shared<qf::Shape>();
      qf::Graphics& g = s->graphics();
      std::vector<Offset> cells{{0, 0}};
      const Shape& shape = shapeOf(type);
      cells.insert(cells.end(), shape.others.begin(), shape.others.end());
      for (const Offset& o : cells) {
        double x = o.column * CELL_PITCH - CELL_SHOWN / 2, y = o.row * CELL_PITCH - CELL_SHOWN / 2;
        if (frame == 1) {
          g.beginFill(MIST, 0.6);
          g.drawRoundRect(x, y, CELL_SHOWN, CELL_SHOWN, 18);
          g.endFill();
        } else {
          gemTile(g, frame, x, y, CELL_SHOWN);
        }
      }
      return s;
    };
    t->placements.push_back(std::move(tiles));
  }
  auto clip = std::make_shared<qf::MovieClip>(t);
  clip->stop();
  return clip;
}

// Where a type's tiles are centred: the middle of their bounding box, in
// cell pitches from the anchor.
qf::Point middleOf(int type) {
  int minR = 0, maxR = 0, minC = 0, maxC = 0;
  for (const Offset& o : shapeOf(type).others) {
    minR = std::min(minR, o.row), maxR = std::max(maxR, o.row);
    minC = std::min(minC, o.column), maxC = std::max(maxC, o.column);
  }
  return {(minC + maxC) / 2.0 * CELL_PITCH, (minR + maxR) / 2.0 * CELL_PITCH};
}

constexpr double PANEL_W = LEFT_W, PANEL_H = 352;
constexpr double PANEL_MIDDLE_X = PANEL_W / 2, PANEL_MIDDLE_Y = 196;

std::shared_ptr<qf::Sprite> registrationMark(bool shown) {
  auto mark = std::make_shared<qf::Sprite>();
  if (shown) {
    qf::Graphics& g = mark->graphics();
    g.lineStyle(3, WHITE, 0.9);
    g.drawCircle(0, 0, 9);
    g.lineStyle();
    g.beginFill(WHITE, 0.9);
    g.drawCircle(0, 0, 3);
    g.endFill();
  }
  mark->mouseEnabled = false;
  return mark;
}

std::shared_ptr<const qf::Timeline> pieceTimeline(PieceClip::Kind kind) {
  bool panel = kind == PieceClip::Kind::Panel;
  auto t = std::make_shared<qf::Timeline>();
  t->totalFrames = panel ? PANEL_FRAMES : POINTER_FRAMES;
  for (int type = 1; type <= TYPE_COUNT; ++type) {
    // The panel shows the piece in its middle; the pointer piece keeps its anchor on the origin.
    qf::Point at{0, 0};
    if (panel) {
      qf::Point middle = middleOf(type);
      at = {PANEL_MIDDLE_X - middle.x, PANEL_MIDDLE_Y - middle.y};
    }
    qf::PlacedState state;
    state.x = at.x;
    state.y = at.y;
    qf::Placement shape;
    shape.depth = 1;
    shape.from = shape.to = type;
    shape.name = "shape";
    shape.create = [type] { return pieceShape(type); };
    shape.keys = {{type, state}};
    qf::Placement mark;
    mark.depth = 2;
    mark.from = mark.to = type;
    mark.name = "registration";
    mark.create = [panel] { return registrationMark(panel); };
    mark.keys = {{type, state}};
    t->placements.push_back(std::move(shape));
    t->placements.push_back(std::move(mark));
  }
  if (panel) {
    qf::Placement over;
    over.depth = 3;
    over.from = 1;
    over.to = PANEL_FRAMES;
    over.name = "over";
    over.create = [] {
      auto s = std::make_shared<qf::Sprite>();
      s->graphics().beginFill(NIGHT, 0.75);
      s->graphics().drawRoundRect(0, 0, PANEL_W, PANEL_H, 28);
      s->graphics().endFill();
      return s;
    };
    t->placements.push_back(std::move(over));
  }
  return t;
}

std::shared_ptr<qf::Sprite> bonusLabel() {
  auto ex = std::make_shared<qf::Sprite>();
  qf::Graphics& g = ex->graphics();
  softShadow(g, -110, -38, 220, 76, 38, 0.4);
  g.beginFill(GOLD_DEEP);
  g.drawRoundRect(-110, -38, 220, 76, 76);
  g.endFill();
  g.beginGradientFill(verticalGradient(shade(GOLD, 0.45), GOLD, -106, -34, 212, 68));
  g.drawRoundRect(-106, -34, 212, 68, 68);
  g.endFill();
  auto text = centredLabel("+0", {46, INK}, -110, -38, 220, 76);
  text->name = "tf_score";
  ex->addChild(text);
  ex->mouseEnabled = false;
  ex->mouseChildren = false;
  return ex;
}

std::shared_ptr<const qf::Timeline> bonusTimeline() {
  auto t = std::make_shared<qf::Timeline>();
  t->totalFrames = BONUS_FRAMES;
  qf::Placement ex;
  ex.depth = 1;
  ex.from = 1;
  ex.to = BONUS_FRAMES;
  ex.name = "ex";
  ex.create = bonusLabel;
  auto key = [](int frame, double scale, double y, double alpha, bool tween) {
    qf::PlacedState s;
    s.scaleX = s.scaleY = scale;
    s.y = y;
    s.alpha = alpha;
    return qf::Keyframe{frame, s, tween};
  };
  ex.keys = {key(1, 0.6, 0, 0, false),   key(2, 0.6, 0, 1, true),   key(7, 1.2, -6, 1, true),
             key(11, 1, -10, 1, true),   key(24, 1, -30, 1, true),  key(BONUS_FRAMES, 1.05, -54, 0, false)};
  t->placements.push_back(std::move(ex));
  return t;
}

} // namespace

PuzzleCell::PuzzleCell() : MovieClip(cellTimeline()) {
  stop();
  qf::Graphics& g = graphics();
  g.beginFill(0x000000, 0.3);
  g.drawRoundRect(0, 0, CELL, CELL, 12);
  g.endFill();
  g.beginFill(WHITE, 0.05);
  g.drawRoundRect(1.5, 1.5, CELL - 3, CELL * 0.45, 10);
  g.endFill();
  masker = std::make_shared<qf::Sprite>();
  masker->name = "masker";
  qf::Graphics& m = masker->graphics();
  m.beginGradientFill(verticalGradient(shade(SLATE, 0.15), SLATE_DEEP, 0, 0, CELL, CELL));
  m.drawRoundRect(0, 0, CELL, CELL, 12);
  m.endFill();
  m.beginFill(WHITE, 0.08);
  m.drawCircle(CELL / 2, CELL / 2, 5);
  m.endFill();
  masker->scaleX = 0;
  addChild(masker);
  mouseChildren = false;
}

PieceClip::PieceClip(Kind kind) : MovieClip(pieceTimeline(kind)) {
  if (kind == Kind::Panel) {
    qf::Graphics& g = graphics();
    tray(g, 0, 0, PANEL_W, PANEL_H, 16);
    addChild(centredLabel("YOUR PIECE", {17, MIST}, 0, 8, PANEL_W, 26));
    addChild(label("The ring marks the tile\nthat goes under the pointer", {16, MIST, qf::TextAlign::Center, false}, 8,
                   PANEL_H - 62, PANEL_W - 16, 50, true));
  }
  addFrameScript(1, [this] {
    stop();
    if (main::mainPtr) main::mainPtr->nastavColor();
  });
  for (int frame = 2; frame <= totalFrames(); ++frame)
    addFrameScript(frame, [] {
      if (main::mainPtr) main::mainPtr->nastavColor();
    });
}

std::shared_ptr<qf::MovieClip> PieceClip::shape() const { return child<qf::MovieClip>("shape"); }
std::shared_ptr<qf::DisplayObject> PieceClip::registration() const { return getChildByName("registration"); }

BonusPopupClip::BonusPopupClip() : MovieClip(bonusTimeline()) {
  addFrameScript(1, [this] {
    if (auto ex = getChildByName("ex")) ex->alpha = 0;
    stop();
  });
  mouseEnabled = false;
  mouseChildren = false;
}

} // namespace piecepuzzle
