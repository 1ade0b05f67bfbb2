#pragma once
// Where the hidden words sit in their grid: columns of up to nine rows,
// shortest words first, the whole centred on x = 5.
#include <string>
#include <vector>

namespace wordgame {

struct GridLayout {
  static constexpr double PITCH = 24; // one letter cell
  static constexpr double ROW_PITCH = 41;
  static constexpr double FIRST_ROW = 20;
  static constexpr double COLUMN_END = 385; // a row here or below starts a new column
  static constexpr double PARTIAL_COLUMN = 168;

  struct Place {
    std::size_t word; // index in the hidden list
    double x, y;      // of the word's first letter; letter k is at x + k × PITCH
  };
  double width = 0;
  std::vector<Place> places; // in placing order: by length, then list order
};

GridLayout layoutGrid(const std::vector<std::string>& words);

} // namespace wordgame
