#pragma once
// The clips the game makes by name and whose frames mean something, each
// the class of its library symbol: the cell (frame 1 empty, 2 to 5 the
// colours, with its cover `masker`), the piece panel and the pointer piece
// (frame t shows piece type t, their child `shape` frame c colour c) and
// the bonus popup.
#include "qf/movie_clip.hpp"

#include <memory>

namespace qf {
class SymbolLibrary;
}

namespace piecepuzzle {

class PuzzleCell : public qf::MovieClip {
public:
  explicit PuzzleCell(const qf::Symbol& symbol);
  const char* className() const override { return "PuzzleCell"; }
  // Set by the game when it enables the cell.
  int row = 0, collumn = 0;
  std::shared_ptr<qf::Sprite> masker;
};

// `PiecePanelClip` (7 frames, with the cover `over`) and `PointerPieceClip`
// (8 frames). The tiles of the type a frame shows follow the shapes' table,
// so the clip lays them out itself from the library's tiles, under the
// cover. Every frame, once entered, has the top-level object recolour both;
// the first frame also stops the clip.
class PieceClip : public qf::MovieClip {
public:
  enum class Kind { Panel, Pointer };
  PieceClip(const qf::Symbol& symbol, Kind kind, const qf::SymbolLibrary& library);
  const char* className() const override { return "PieceClip"; }
  std::shared_ptr<qf::MovieClip> shape() const;
  std::shared_ptr<qf::DisplayObject> registration() const;

protected:
  void childrenPlaced() override;

private:
  // The tiles and the ring of the type the current frame shows.
  void showType();

  Kind kind_;
  const qf::SymbolLibrary& library_;
  int shownType_ = 0;
  std::shared_ptr<qf::MovieClip> shape_;
  std::shared_ptr<qf::DisplayObject> registration_;
};

// `BonusPopupClip`: frame 1 hides its child `ex` and stops; from frame 2 on
// it rises and fades, then wraps to frame 1.
class BonusPopupClip : public qf::MovieClip {
public:
  explicit BonusPopupClip(const qf::Symbol& symbol);
  const char* className() const override { return "BonusPopupClip"; }
};

} // namespace piecepuzzle
