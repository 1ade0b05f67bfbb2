#pragma once
// The six paid abilities: ids and prices in coins. The prices are read by the
// ability icons and by the text markup that prints them.
#include <array>

namespace fallingblocks {

inline constexpr int ABILITY_REMOVE_BLOCK = 0;
inline constexpr int ABILITY_SWAP_TWO_BLOCKS = 1;
inline constexpr int ABILITY_SLIDE_LINE = 2;
inline constexpr int ABILITY_SHUFFLE_BOARD = 3;
inline constexpr int ABILITY_TILT_BOARD = 4;
inline constexpr int ABILITY_REMOVE_ALL_BLOCKS_FROM_COLOR = 5;
inline constexpr int ABILITIES_COUNT = 6;

inline constexpr std::array<int, ABILITIES_COUNT> ABILITIES_COST = {60, 120, 140, 400, 150, 1000};

} // namespace fallingblocks
