// The hexagonal grid: odd rows are shifted half a ball right and hold one
// cell less, so the diagonal neighbours of a cell depend on its row.
#include "hex_grid.hpp"

#include <gtest/gtest.h>

namespace {

using bubble::Cell;

TEST(BubbleHexGridTest, DiagonalNeighboursDependOnTheRowsShift) {
  struct Case {
    const char* what;
    Cell cell;
    std::vector<Cell> around; // up-right, up-left, right, left, down-right, down-left
  } cases[] = {
      {"an even row reaches left of its column above and below", {5, 2}, {{5, 1}, {4, 1}, {6, 2}, {4, 2}, {5, 3}, {4, 3}}},
      {"an odd row reaches right of its column above and below", {5, 3}, {{6, 2}, {5, 2}, {6, 3}, {4, 3}, {6, 4}, {5, 4}}},
      {"the first cell of the top row, with its neighbours outside", {0, 0}, {{0, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {-1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(bubble::neighbours(c.cell), c.around);
  }
}

TEST(BubbleHexGridTest, OnlyCellsInsideTheirRowAreValid) {
  EXPECT_EQ(bubble::rowLength(0), 14);
  EXPECT_EQ(bubble::rowLength(1), 13);
  for (auto [cell, valid] : std::initializer_list<std::pair<Cell, bool>>{
           {{0, 0}, true}, {{13, 0}, true}, {{14, 0}, false}, {{12, 1}, true}, {{13, 1}, false},
           {{-1, 2}, false}, {{0, -1}, false}, {{13, 200}, true}, {{13, 201}, false}})
    EXPECT_EQ(bubble::isValid(cell), valid) << cell.c << "," << cell.r;
}

} // namespace
