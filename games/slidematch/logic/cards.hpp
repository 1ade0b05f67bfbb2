#pragma once
// One board cell's tile. A tile never leaves its cell: moves, falls and
// removals copy colour and state from one cell's tile to another's and shift
// the tile's picture away from its home for a few ticks. Besides its state
// it holds what its picture shows (position, stretch, visibility, the
// frames of its face, highlight and lock, its label), which the screen
// copies onto the tile's artwork.
#include "config.hpp"

#include <memory>
#include <string>
#include <vector>

namespace slidematch {

class Board;

enum TileType { RESTING = 0, DRAGGED = 1, VANISHING = 2, HOLE = 3, FALLING = 4 };
enum Cover { PLAIN = 1, WIDE = 2, TALL = 3, SQUARE = 4 };

// Where vanish effects start: the removal of a tile places one at the
// tile's picture, in the colour the tile had.
class VanishSink {
public:
  virtual ~VanishSink() = default;
  virtual void vanishAt(double x, double y, int colour) = 0;
};

class Cards {
public:
  Cards() = default;
  Cards(int col, int row, int colour);

  int ii = 0, jj = 0;
  int mx = 0, my = 0;
  int type = RESTING;
  int xx = 0, yy = 0;
  double move_xx = 0, move_yy = 0;
  int vanish_time = 0, down_time = 0;
  int cover = PLAIN;
  // The partner cells of the big tile this cell belongs to, shared by the
  // anchor and its partners.
  std::shared_ptr<std::vector<Cards*>> coverArr;
  bool isFirst = false;
  int timeLock = 0, _timeLock = 0;

  // The picture.
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  bool visible = true;
  std::string txt;
  int highlightFrame = EMPTY; // mc_0: 8 none, else the colour's highlight

  int id() const { return id_; }
  // Every write removes the highlight.
  void setId(int colour);
  bool isLock() const { return isLock_; }
  // Locking ends a running time-lock.
  void setLock(bool on);
  int faceFrame() const { return id_; }           // mc_1
  int lockFrame() const { return isLock_ ? 1 : 2; } // mc_2

  void setXY();
  void setX();
  void setY();

  bool isDown() const { return type == RESTING && id_ < EMPTY && cover == PLAIN; }
  bool isDrag() const { return type == RESTING && cover == PLAIN && id_ < EMPTY && !isLock_; }
  bool isDie(bool draggedCount) const {
    return id_ < EMPTY && (type == RESTING || (draggedCount && type == DRAGGED));
  }

  bool setIsLock();
  bool setTimeLock(int seconds = 20);
  void copyCards(Cards& source);
  void setNew(int colour);
  void setXiaoShi(VanishSink& effects);
  void setVanish() { highlightFrame = id_; }
  // forced 0: the schedule's placement, with its tests and its colour
  // choice; forced 1: a big tile moved one row down keeps its colour.
  bool setCover(int kind, Board& board, int forced, qf::RandomSource* random);
  void clearCover();
  void downCover(Board& board, std::vector<Cards*>& fallList);

  // The whole seconds of a count, or nothing when it is 0.
  static std::string countLabel(int ticks) { return ticks > 0 ? std::to_string(ticks / 30) : std::string(); }

private:
  void stretch(int kind);
  void becomeHole();
  int chooseColour(int kind, Board& board, qf::RandomSource& random) const;

  int id_ = EMPTY;
  bool isLock_ = false;
};

} // namespace slidematch
