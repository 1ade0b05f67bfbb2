#pragma once
// Small boards for the rules: layouts written as anchors, a recorder of
// what the play tells its screen, and a seeded random source.
#include "board.hpp"
#include "events.hpp"

#include <string>
#include <vector>

namespace mahjong::testing {

struct Anchor {
  int layer, row, column;
};

// An odd number of anchors gets one more, a tile alone in the top layer's
// last cell, so that the board keeps them all (of an odd layout it drops
// the last anchor).
inline std::string layoutOf(const std::vector<Anchor>& anchors) {
  std::string layout(CELLS, '0');
  for (const Anchor& a : anchors) layout[std::size_t(cellIndex(a.layer, a.row, a.column))] = '1';
  if (anchors.size() % 2) layout.back() = '1';
  return layout;
}

// "sound NAME", "removed POS", "shuffling", in order.
class RecordingEvents : public PlayEvents {
public:
  void sound(std::string_view name) override { log.push_back("sound " + std::string(name)); }
  void removed(const Tile& tile) override { log.push_back("removed " + std::to_string(tile.pos)); }
  void shuffling() override { log.push_back("shuffling"); }
  std::size_t count(const std::string& line) const {
    std::size_t n = 0;
    for (const auto& l : log) n += l == line;
    return n;
  }
  std::vector<std::string> log;
};

inline Tile* tileAt(const Board& board, int layer, int row, int column) {
  for (Tile* tile : board.placed())
    if (tile->pos == cellIndex(layer, row, column)) return tile;
  return nullptr;
}

} // namespace mahjong::testing
