#pragma once
// The seventeen board layouts, one a level: each a string of 3400 "0" and
// "1" over 5 layers x 20 rows x 34 columns of half-tile steps, in the order
// layer (bottom first), row (top first), column (left first). A "1" is the
// top-left cell of one tile's 2 x 2 footprint.
#include <array>
#include <string_view>

namespace mahjong {

inline constexpr int MAX_LAYER = 5;
inline constexpr int MAX_HEIGHT = 20;
inline constexpr int MAX_WIDTH = 34;
inline constexpr int CELLS = MAX_LAYER * MAX_HEIGHT * MAX_WIDTH;
inline constexpr int LEVELS = 17;

constexpr int cellIndex(int layer, int row, int column) {
  return MAX_HEIGHT * MAX_WIDTH * layer + MAX_WIDTH * row + column;
}

// Config::data of the module: entry N - 1 is the layout of level N.
class Config {
public:
  Config() = delete;
  static const std::array<std::string_view, LEVELS> data;
};

} // namespace mahjong
