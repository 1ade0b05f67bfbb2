#pragma once
// The clips the game makes by name and whose frames mean something: the
// cell (frame 1 empty, 2 to 5 the colours, with its cover `masker`), the
// piece panel and the pointer piece (frame t shows piece type t, their
// child `shape` frame c colour c) and the bonus popup.
#include "qf/movie_clip.hpp"

#include <memory>

namespace piecepuzzle {

class PuzzleCell : public qf::MovieClip {
public:
  PuzzleCell();
  const char* className() const override { return "PuzzleCell"; }
  // Set by the game when it enables the cell.
  int row = 0, collumn = 0;
  std::shared_ptr<qf::Sprite> masker;
};

// `PiecePanelClip` (7 frames, with the cover `over`) and `PointerPieceClip`
// (8 frames). Every frame, once entered, has the top-level object recolour
// both; the first frame also stops the clip.
class PieceClip : public qf::MovieClip {
public:
  enum class Kind { Panel, Pointer };
  explicit PieceClip(Kind kind);
  const char* className() const override { return "PieceClip"; }
  std::shared_ptr<qf::MovieClip> shape() const;
  std::shared_ptr<qf::DisplayObject> registration() const;
};

// `BonusPopupClip`: frame 1 hides its child `ex` and stops; from frame 2 on
// it rises and fades, then wraps to frame 1.
class BonusPopupClip : public qf::MovieClip {
public:
  BonusPopupClip();
  const char* className() const override { return "BonusPopupClip"; }
};

// The frames of the pointer piece and the piece panel's frame count.
constexpr int PANEL_FRAMES = 7, POINTER_FRAMES = 8;
constexpr int BONUS_FRAMES = 31;

} // namespace piecepuzzle
