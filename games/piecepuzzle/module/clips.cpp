#include "clips.hpp"

#include "main_shell.hpp"
#include "parts.hpp"
#include "pieces.hpp"

#include "qf/symbol_library.hpp"

#include <algorithm>

namespace piecepuzzle {
namespace {

// The piece's tiles stand as the cells of a board do: shown at 1.5 times
// the 36 units of their art, 57 apart.
constexpr double TILE_SCALE = 1.5, TILE_SHOWN = 36 * TILE_SCALE, TILE_PITCH = 57;
// Where the panel centres its piece, in its own coordinates.
constexpr qf::Point PANEL_MIDDLE{126, 196};
// The tile symbols of the shape's frames: 1 before the piece takes its colour, then colours 2 to 5.
constexpr const char* TILE_SYMBOLS[] = {"PieceTile", "GemRuby", "GemAmber", "GemJade", "GemSapphire"};
constexpr int SHAPE_FRAMES = 5;

// The tiles of one piece type in the colour of each frame, the anchor's
// tile centred on the origin.
std::shared_ptr<qf::MovieClip> pieceShape(int type, const qf::SymbolLibrary& library) {
  std::vector<Offset> cells{{0, 0}};
  const Shape& shape = shapeOf(type);
  cells.insert(cells.end(), shape.others.begin(), shape.others.end());
  auto t = std::make_shared<qf::Timeline>();
  t->totalFrames = SHAPE_FRAMES;
  for (int frame = 1; frame <= SHAPE_FRAMES; ++frame) {
    t->stopFrames.push_back(frame);
    int depth = 0;
    for (const Offset& o : cells) {
      qf::Placement tile;
      tile.depth = ++depth;
      tile.from = tile.to = frame;
      tile.create = [&library, symbol = std::string(TILE_SYMBOLS[frame - 1])] {
        return library.requireAs<qf::DisplayObject>(symbol);
      };
      qf::PlacedState at;
      at.x = o.column * TILE_PITCH - TILE_SHOWN / 2;
      at.y = o.row * TILE_PITCH - TILE_SHOWN / 2;
      at.scaleX = at.scaleY = TILE_SCALE;
      tile.keys = {{frame, at}};
      t->placements.push_back(std::move(tile));
    }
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
  return {(minC + maxC) / 2.0 * TILE_PITCH, (minR + maxR) / 2.0 * TILE_PITCH};
}

void recolourPieces() {
  if (main::mainPtr) main::mainPtr->nastavColor();
}

} // namespace

PuzzleCell::PuzzleCell(const qf::Symbol& symbol) : MovieClip(symbol), masker(requireChild<qf::Sprite>("masker")) {
  mouseChildren = false;
}

PieceClip::PieceClip(const qf::Symbol& symbol, Kind kind, const qf::SymbolLibrary& library)
    : MovieClip(symbol), kind_(kind), library_(library) {
  showType();
  addFrameScript(1, [this] {
    stop();
    recolourPieces();
  });
  for (int frame = 2; frame <= totalFrames(); ++frame) addFrameScript(frame, recolourPieces);
}

void PieceClip::childrenPlaced() { showType(); }

void PieceClip::showType() {
  int type = currentFrame();
  if (type == shownType_) return;
  shownType_ = type;
  for (const auto& old : {qf::DisplayObject::Ptr(shape_), registration_})
    if (old) removeChild(old.get());
  shape_ = nullptr;
  registration_ = nullptr;
  if (type > TYPE_COUNT) return;
  // The panel shows the piece in its middle; the pointer piece keeps its anchor on the origin.
  qf::Point at{0, 0};
  if (kind_ == Kind::Panel) {
    qf::Point middle = middleOf(type);
    at = {PANEL_MIDDLE.x - middle.x, PANEL_MIDDLE.y - middle.y};
  }
  shape_ = pieceShape(type, library_);
  shape_->name = "shape";
  // Only the panel rings the anchor; the pointer piece's mark shows nothing.
  auto mark = kind_ == Kind::Panel ? library_.requireAs<qf::Sprite>("PieceRing") : std::make_shared<qf::Sprite>();
  mark->name = "registration";
  mark->mouseEnabled = false;
  registration_ = mark;
  for (const auto& part : {qf::DisplayObject::Ptr(shape_), registration_}) {
    part->x = at.x;
    part->y = at.y;
  }
  // Under the panel's cover, above its tray and texts.
  std::size_t index = numChildren();
  if (auto over = getChildByName("over")) index = std::size_t(getChildIndex(over.get()));
  addChildAt(shape_, index);
  addChildAt(registration_, index + 1);
}

std::shared_ptr<qf::MovieClip> PieceClip::shape() const { return shape_; }
std::shared_ptr<qf::DisplayObject> PieceClip::registration() const { return registration_; }

BonusPopupClip::BonusPopupClip(const qf::Symbol& symbol) : MovieClip(symbol) {
  addFrameScript(1, [this] {
    if (auto ex = getChildByName("ex")) ex->alpha = 0;
    stop();
  });
  mouseEnabled = false;
  mouseChildren = false;
}

} // namespace piecepuzzle
