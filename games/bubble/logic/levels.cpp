/*
 * Rows and speed grow linearly from their values at level 1, while colours are rounded down and
 * capped at COLOUR_COUNT; arcade changes just the starting rows.
 */
#include "levels.hpp"

#include "config.hpp"

#include <algorithm>
#include <cmath>

namespace bubble {

LevelParams levelParams(int level, bool arcade) {
  using namespace Config;
  int more = level - 1;
  int rows = (arcade ? LEVEL_ARCADE_INITIALROWS : LEVEL_INITIALROWS) + LEVEL_ROWSINCREASE * more;
  int colours = std::min(COLOUR_COUNT, int(std::floor(LEVEL_INITIALTYPES + LEVEL_TYPESINCREASE * more)));
  return {rows, colours, LEVEL_INITIALMOVESPEED + LEVEL_MOVESPEEDINCREASE * more};
}

} // namespace bubble
