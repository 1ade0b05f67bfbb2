/*
 * Turns a layout string into tiles with randomly drawn kinds and tells which of them are free as
 * tiles leave and return. Building fills the occupancy map, makes one tile per anchor and spreads
 * the tiles over the anchors layer by layer; after that, take and putBack keep the map and the
 * placement list in step. Markers are only stored results, stale after such a change until
 * markFree or evaluateAll runs. The tiles are owned by tiles_, so a new build invalidates every
 * Tile pointer handed out before.
 */
#include "board.hpp"

#include "random_draw.hpp"

#include <algorithm>
#include <stdexcept>

namespace mahjong {
namespace {

constexpr std::size_t KIND_SEQUENCE_MIN = 200;
// Diagonals of a layer in placement order: column + row from 0 on.
constexpr int DIAGONALS = MAX_WIDTH + MAX_HEIGHT + 10;

} // namespace

void Board::build(int level, qf::RandomSource& random) {
  if (level < 1 || level > LEVELS) throw std::out_of_range("mahjong: no layout for level " + std::to_string(level));
  build(Config::data[std::size_t(level - 1)], random);
  level_ = level;
}

void Board::build(std::string_view layout, qf::RandomSource& random) {
  if (layout.size() != CELLS) throw std::invalid_argument("mahjong: a layout has " + std::to_string(CELLS) + " cells");
  level_ = 0;
  int anchors = 0;
  for (int i = 0; i < CELLS; ++i) anchors += occupancy_[std::size_t(i)] = layout[std::size_t(i)] == '1';
  // Tiles come in pairs: an odd layout leaves its last anchor empty.
  if (anchors % 2 == 1) {
    auto last = std::find(occupancy_.rbegin(), occupancy_.rend(), 1);
    *last = 0;
    --anchors;
  }

  // Pairs of one kind, every kind once before any kind again; a layout with
  // more anchors than the levels' gets as many rounds as it needs.
  std::vector<int> kinds;
  for (int k = 1; k <= KINDS; ++k) kinds.push_back(k);
  std::vector<int> sequence;
  // A round adds 34 kinds twice, 68 entries, so three rounds give 204. Kinds are popped from the
  // end: 90 anchors use up the last round and 11 pairs of the one before. The even anchor count
  // keeps a pair from being split.
  while (sequence.size() < std::max(KIND_SEQUENCE_MIN, std::size_t(anchors))) {
    kinds = disorder(random, kinds);
    for (int k : kinds) sequence.insert(sequence.end(), 2, k);
  }
  tiles_.clear();
  std::vector<Tile*> made;
  for (int i = 0; i < anchors; ++i) {
    auto tile = std::make_unique<Tile>();
    tile->kind = tile->face = sequence.back();
    sequence.pop_back();
    tile->serial = i;
    made.push_back(tile.get());
    tiles_.push_back(std::move(tile));
  }
  // Partners were made one right after the other, so this second draw is what scatters them over
  // the board.
  made = disorder(random, made);

  placed_.clear();
  for (int layer = 0; layer < MAX_LAYER; ++layer)
    for (int d = 0; d < DIAGONALS; ++d)
      for (int row = 0; row < MAX_HEIGHT; ++row) {
        int column = d - row;
        if (column < 0 || column >= MAX_WIDTH) continue;
        int pos = cellIndex(layer, row, column);
        if (occupancy_[std::size_t(pos)] != 1) continue;
        Tile* tile = made.back();
        made.pop_back();
        tile->pos = pos;
        tile->layer = layer;
        tile->row = row;
        tile->column = column;
        tile->marker = Marker::Free;
        placed_.push_back(tile);
      }
}

bool Board::anchor(int layer, int row, int column) const {
  return row >= 0 && row < MAX_HEIGHT && column >= 0 && column < MAX_WIDTH &&
         occupancy_[std::size_t(cellIndex(layer, row, column))] == 1;
}

// A tile covers two by two cells, so anchors at most one row and one column apart overlap. In
// level 2 the layer 2 tile at row 8, column 15 thus covers both layer 1 tiles at columns 14 and
// 16.
bool Board::anchorAround(int layer, int row, int column) const {
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      if (anchor(layer, row + i, column + j)) return true;
  return false;
}

// Neighbours touch when their anchors are two columns apart, even if shifted by one row. In level
// 2 the bottom tile at row 9, column 8 has row 8, column 6 on its left and row 9, column 10 on its
// right, so it is blocked.
bool Board::flankedOnBothSides(int layer, int row, int column) const {
  auto side = [&](int c) { return anchor(layer, row - 1, c) || anchor(layer, row, c) || anchor(layer, row + 1, c); };
  return side(column - 2) && side(column + 2);
}

bool Board::isFree(const Tile& tile) const {
  for (int above = tile.layer + 1; above < MAX_LAYER; ++above)
    if (anchorAround(above, tile.row, tile.column)) return false;
  return !flankedOnBothSides(tile.layer, tile.row, tile.column);
}

bool Board::markFree(Tile& tile, FreedListener* freed) {
  bool free = isFree(tile);
  Marker before = tile.marker;
  tile.marker = free ? Marker::Free : Marker::Blocked;
  if (freed && free && before == Marker::Blocked) freed->freed(tile);
  return free;
}

int Board::evaluateAll(FreedListener* freed) {
  int free = 0;
  for (Tile* tile : placed_) free += markFree(*tile, freed);
  return free;
}

void Board::take(Tile& tile) {
  auto at = std::find(placed_.begin(), placed_.end(), &tile);
  if (at == placed_.end()) return;
  occupancy_[std::size_t(tile.pos)] = 0;
  placed_.erase(at);
}

void Board::putBack(Tile& tile) {
  if (std::find(placed_.begin(), placed_.end(), &tile) != placed_.end()) return;
  occupancy_[std::size_t(tile.pos)] = 1;
  placed_.push_back(&tile);
}

} // namespace mahjong
