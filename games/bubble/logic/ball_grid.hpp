#pragma once
// The field's two grids on the hexagonal grid: each cell's colour (-1 when
// empty) and the id of the ball made for it (0 while none is). The grid
// hangs from the ceiling at `topY`; rows are made from the bottom up as they
// come near the screen, and `ballGeneratedRow` is the topmost made one. Here
// too the contact test of a flying ball.
#include "hex_grid.hpp"

#include <optional>
#include <vector>

namespace bubble {

class BallGrid {
public:
  // Field coordinates: x from the field's left edge, y = page y.
  Point2 centre(Cell cell) const;
  double topY() const { return topY_; }
  void setTopY(double topY) { topY_ = topY; }

  int rows() const { return int(colours_.size()); }
  const std::vector<std::vector<int>>& colours() const { return colours_; }
  // A cell's colour; the cell lies inside the grid's rows.
  int& colourAt(Cell cell) { return colours_[std::size_t(cell.r)][std::size_t(cell.c)]; }
  int colourAt(Cell cell) const { return colours_[std::size_t(cell.r)][std::size_t(cell.c)]; }
  bool isOccupied(Cell cell) const;
  // The id of the ball object at a cell, or 0.
  int ballAt(Cell cell) const;
  // The id slot of a cell inside the grid's rows.
  int& ballSlot(Cell cell) { return ballGrid_[std::size_t(cell.r)][std::size_t(cell.c)]; }
  int ballGeneratedRow() const { return ballGeneratedRow_; }
  void setBallGeneratedRow(int row) { ballGeneratedRow_ = row; }

  // New colours with no ball made yet, every row still to make.
  void reset(std::vector<std::vector<int>> colours);
  // Grows the grid with empty rows until `row` is in it.
  void ensureRow(int row);
  // Empty rows at the bottom go, with their id rows.
  void removeEmptyBottomRows();

  // ---- the contact test ----
  std::optional<Cell> getHitPosition(Point2 p) const;
  std::optional<Cell> getStickPosition(Point2 p, double signedAngle) const;
  // The cell a ball takes at the ceiling line, `lastHit` the last cell it touched on its way.
  std::optional<Cell> ceilingCell(Point2 p, std::optional<Cell> lastHit) const;

private:
  std::vector<std::vector<int>> colours_, ballGrid_;
  double topY_ = 0;
  int ballGeneratedRow_ = 0;
};

} // namespace bubble
