#include "hex_grid.hpp"

namespace bubble {

bool isValid(Cell cell) { return cell.r >= 0 && cell.c >= 0 && cell.c < rowLength(cell.r); }

Cell neighbourIn(Cell cell, Direction d) {
  if (d.dy == 0) return {cell.c + d.dx, cell.r};
  // An even row sits half a ball left of the odd rows around it.
  bool even = cell.r % 2 == 0;
  int c = d.dx < 0 ? (even ? cell.c - 1 : cell.c) : (even ? cell.c : cell.c + 1);
  return {c, cell.r + d.dy};
}

std::vector<Cell> neighbours(Cell cell) {
  std::vector<Cell> out;
  for (Direction d : STICK_DIRECTIONS) out.push_back(neighbourIn(cell, d));
  return out;
}

} // namespace bubble
