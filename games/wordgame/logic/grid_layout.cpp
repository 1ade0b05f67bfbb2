/*
 * Walks the words twice in the same length order: once to add up the total width, once to place
 * them from the left edge which that width gives. Both passes must break columns by the same rule,
 * or the grid is off centre.
 */
#include "grid_layout.hpp"

#include <algorithm>
#include <numeric>

namespace wordgame {

GridLayout layoutGrid(const std::vector<std::string>& words) {
  std::vector<std::size_t> order(words.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return words[a].size() < words[b].size(); });
  // The word that fills a column is its longest, as the order is by length; six letters give 7 ×
  // 24 = 168, including an empty cell as the gap.
  auto columnWidth = [&](std::size_t filledBy) { return double(words[filledBy].size() + 1) * GridLayout::PITCH; };
  // The ninth row is at 20 + 8 × 41 = 344, and 344 + 41 reaches 385.
  auto nextRow = [](double y) { return y + GridLayout::ROW_PITCH >= GridLayout::COLUMN_END; };

  GridLayout grid;
  double y = GridLayout::FIRST_ROW;
  for (std::size_t i : order) {
    if (nextRow(y)) {
      grid.width += columnWidth(i);
      y = GridLayout::FIRST_ROW;
    } else {
      y += GridLayout::ROW_PITCH;
    }
  }
  if (y != GridLayout::FIRST_ROW) grid.width += GridLayout::PARTIAL_COLUMN;

  double x = 5 - grid.width / 2;
  y = GridLayout::FIRST_ROW;
  for (std::size_t i : order) {
    grid.places.push_back({i, x, y});
    if (nextRow(y)) {
      x += columnWidth(i);
      y = GridLayout::FIRST_ROW;
    } else {
      y += GridLayout::ROW_PITCH;
    }
  }
  return grid;
}

} // namespace wordgame
