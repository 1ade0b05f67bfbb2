#pragma once
// The board of one level: the tiles made from the level's layout, the
// occupancy map, the tiles on the board in placement order, and the
// free-tile rule. A tile's face may lag behind its kind: a silent shuffle
// changes kinds only, and the face refresh catches the faces up.
#include "layouts.hpp"

#include "qf/random.hpp"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace mahjong {

inline constexpr int KINDS = 34;
inline constexpr double CARD_WIDTH = 44;
inline constexpr double CARD_HEIGHT = 56.5;
inline constexpr double COL_OFFSET = -4.5;
inline constexpr double ROW_OFFSET = -4.5;

// The marker's two frames.
enum class Marker { Free = 1, Blocked = 2 };

struct Tile {
  int kind = 0; // 1 to 34
  int face = 0; // the kind the face shows
  int pos = 0;  // cell index of the anchor
  int layer = 0, row = 0, column = 0;
  int serial = 0; // the order it was made in, for its instance name
  Marker marker = Marker::Free;
  bool highlighted = false;

  // Where the tile is drawn in the board's container.
  double x() const { return 75 + column * (CARD_WIDTH / 2) + layer * COL_OFFSET; }
  double y() const { return 115 + row * (CARD_HEIGHT / 2) + layer * ROW_OFFSET; }
};

// The board reports a tile whose marker a sounding evaluation turned from
// blocked to free.
class FreedListener {
public:
  virtual ~FreedListener() = default;
  virtual void freed(const Tile& tile) = 0;
};

class Board {
public:
  // The board of `level` (1 to 17), kinds handed out at random.
  void build(int level, qf::RandomSource& random);
  // The same on any layout string of CELLS characters "0" and "1".
  void build(std::string_view layout, qf::RandomSource& random);

  // The free rule, reading only the occupancy map.
  bool isFree(const Tile& tile) const;
  // Whether an anchor of `layer` lies in the nine cells around row, column:
  // something of that layer lies on a lower tile anchored there.
  bool anchorAround(int layer, int row, int column) const;
  // Whether a tile of `layer` anchored at row, column has neighbours on both
  // its sides.
  bool flankedOnBothSides(int layer, int row, int column) const;
  // The free rule, which also sets the marker; with `freed` a marker that
  // turns from blocked to free is reported.
  bool markFree(Tile& tile, FreedListener* freed = nullptr);
  // Evaluates every tile; returns how many are free.
  int evaluateAll(FreedListener* freed = nullptr);

  // Takes a tile off the board, keeping the order of the others; a tile
  // already off stays so.
  void take(Tile& tile);
  // Puts a tile back, at the end of the placement list; a tile on the board
  // stays where it is.
  void putBack(Tile& tile);
  bool onBoard(const Tile& tile) const { return occupancy_[std::size_t(tile.pos)] == 1; }

  const std::vector<Tile*>& placed() const { return placed_; }
  const std::array<int, CELLS>& occupancy() const { return occupancy_; }
  // Every tile made for the level, on the board or not, in the order made.
  const std::vector<std::unique_ptr<Tile>>& tiles() const { return tiles_; }
  int level() const { return level_; }

private:
  bool anchor(int layer, int row, int column) const;

  int level_ = 0;
  std::array<int, CELLS> occupancy_{};
  std::vector<Tile*> placed_;
  std::vector<std::unique_ptr<Tile>> tiles_;
};

} // namespace mahjong
