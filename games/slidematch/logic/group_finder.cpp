/*
 * Finds the connected groups of one colour by a flood fill from every cell not yet seen.
 * getClickAll sets the colour and the seed, getNew adds neighbours to oldArr_ recursively, and
 * seen_ keeps a cell from being taken twice. The members set by getClickAll steer getNew, so a
 * search must end before the next begins.
 */
#include "group_finder.hpp"

#include "board.hpp"

namespace slidematch {

std::vector<Group> BallToBall::getClickAll(const Board& board, bool draggedCount) {
  xyArr_ = &board;
  dragged_ = draggedCount;
  seen_.fill(0);
  std::vector<Group> retArr;
  for (int col = 0; col < COLS; ++col)
    for (int row = 0; row < ROWS; ++row) {
      Cell seed{col, row};
      const Cards* tile = board.at(col, row);
      // A cell already walked, in a group or in a set too small for one,
      // would only walk the same cells again.
      if (!isContinue(seed) || !tile->isDie(draggedCount)) continue;
      colour_ = tile->id();
      oldArr_.assign(1, seed);
      seen_[index(seed)] = 1;
      getNew(seed);
      for (Cell c : oldArr_) seen_[index(c)] = 2;
      if (oldArr_.size() >= 3) retArr.push_back(oldArr_);
    }
  return retArr;
}

void BallToBall::getNew(Cell cell) {
  Cell found[4];
  int n = 0;
  auto look = [&](int col, int row) {
    const Cards* tile = xyArr_->at(col, row);
    Cell c{col, row};
    if (tile && tile->id() == colour_ && tile->isDie(dragged_) && isContinue(c)) {
      // Marked when found, before the recursion, or two branches could both add the cell.
      seen_[index(c)] = 1;
      found[n++] = c;
    }
  };
  look(cell.col, cell.row + 1);
  // The ghost line lies at -1, where the board does return a tile; these tests keep the walk off
  // it and the index from going negative.
  if (cell.row > 0) look(cell.col, cell.row - 1);
  if (cell.col > 0) look(cell.col - 1, cell.row);
  look(cell.col + 1, cell.row);
  oldArr_.insert(oldArr_.end(), found, found + n);
  for (int i = 0; i < n; ++i) getNew(found[i]);
}

} // namespace slidematch
