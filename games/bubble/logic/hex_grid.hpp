#pragma once
// The field's hexagonal grid without balls: rows of 14 and 13 cells, odd
// rows shifted half a ball to the right, and each cell's six neighbours.
#include <vector>

namespace bubble {

struct Cell {
  int c = 0, r = 0;
  bool operator==(const Cell&) const = default;
};

// A position in page units.
struct Point2 {
  double x = 0, y = 0;
};

struct Direction {
  int dx, dy;
};

// The six directions in the order the stick rule tries them: up-right,
// up-left, right, left, down-right, down-left.
inline constexpr Direction STICK_DIRECTIONS[] = {{1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}};

inline int rowLength(int row) { return row % 2 == 0 ? 14 : 13; }
// Inside the grid: no negative index, no column past its row's end.
bool isValid(Cell cell);
// The neighbour of `cell` in direction `d`; it may lie outside the grid.
Cell neighbourIn(Cell cell, Direction d);
// All six, in the order of STICK_DIRECTIONS.
std::vector<Cell> neighbours(Cell cell);

} // namespace bubble
