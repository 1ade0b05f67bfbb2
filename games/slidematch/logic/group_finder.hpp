#pragma once
// The groups of the board: sets of three or more 4-connected board cells of
// one colour that take part, each taken whole, listed in a fixed order. The
// cells are visited column by column, each column from the top; each
// unseen cell that takes part seeds a group, which grows depth first,
// looking below, above, left and right of each cell in turn.
#include "cards.hpp"

#include <array>
#include <string>
#include <vector>

namespace slidematch {

class Board;

struct Cell {
  int col, row;
  bool operator==(const Cell&) const = default;
  // The board's key of the cell, "<col>_<row>".
  std::string key() const { return std::to_string(col) + "_" + std::to_string(row); }
};

using Group = std::vector<Cell>;

// The working state lives in the finder and is cleared by every call: one
// finder serves one board's every search without allocating again.
class BallToBall {
public:
  // With `draggedCount`, the tiles of a grabbed line take part as if resting.
  std::vector<Group> getClickAll(const Board& board, bool draggedCount = false);

private:
  void getNew(Cell cell);
  bool isContinue(Cell cell) const { return seen_[index(cell)] == 0; }
  static std::size_t index(Cell c) { return std::size_t(c.col * ROWS + c.row); }

  const Board* xyArr_ = nullptr;
  bool dragged_ = false;
  int colour_ = 0;
  Group oldArr_;
  // 0 unseen, 1 in the group being built, 2 in a group already walked.
  std::array<unsigned char, COLS * ROWS> seen_{};
};

} // namespace slidematch
