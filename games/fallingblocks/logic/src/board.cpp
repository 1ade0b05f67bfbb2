/*
 * Keeps the grid of blocks and changes it: numbers connected groups of one colour, drops, tilts,
 * shifts and shuffles blocks, and reports removals, falls and selections through events_. Each
 * cell packs its type in the low byte and a capped group number in the byte above, while groups_
 * holds the uncapped number that the group queries read. Falling, swapping and tilting carry types
 * alone, so group numbers go stale when blocks move and computeBlockGroups has to run before
 * groups are counted or selected again.
 */
#include "fallingblocks/logic/board.hpp"

#include <algorithm>

namespace fallingblocks {
namespace {

constexpr std::int32_t TYPE_MASK = 0xFF;
constexpr std::int32_t GROUP_MASK = 0xFF00;
constexpr int GROUP_SHIFT = 8;

} // namespace

int Board::getBlockType(int row, int col) const {
  return isOnBoard(row, col) ? cells_[std::size_t(row)][std::size_t(col)] & TYPE_MASK : BLOCK_TYPE_EMPTY;
}

void Board::setBlockType(int row, int col, int type) {
  if (!isOnBoard(row, col)) return;
  auto& cell = cells_[std::size_t(row)][std::size_t(col)];
  // Masking the type keeps a value above 255 from spilling into the group bits.
  cell = (cell & ~TYPE_MASK) | (type & TYPE_MASK);
}

int Board::getBlockGroup(int row, int col) const {
  return isOnBoard(row, col) ? groups_[std::size_t(row)][std::size_t(col)] : 0;
}

void Board::setBlockGroup(int row, int col, int group) {
  if (!isOnBoard(row, col)) return;
  groups_[std::size_t(row)][std::size_t(col)] = group;
  auto& cell = cells_[std::size_t(row)][std::size_t(col)];
  // Only the copy inside the cell is capped, because it must fit its field; groups_ keeps the true
  // number, so two groups numbered above the cap stay distinct during play.
  cell = (cell & ~GROUP_MASK) | (std::clamp(group, 0, CELL_GROUP_FIELD_MAX) << GROUP_SHIFT);
}

// Group numbers come back from the capped field and groupCount_ is left alone, so
// computeBlockGroups has to run before the groups of loaded cells are counted.
void Board::setCells(const CellRows& cells) {
  cells_ = cells;
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col)
      groups_[std::size_t(row)][std::size_t(col)] = (cells_[std::size_t(row)][std::size_t(col)] & GROUP_MASK) >> GROUP_SHIFT;
}

int Board::countBlocksType(int type) const {
  int n = 0;
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) n += getBlockType(row, col) == type;
  return n;
}

bool Board::isEmpty() const { return countBlocksType(BLOCK_TYPE_EMPTY) == BOARD_CELLS; }

void Board::clearBlockGroups() {
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) setBlockGroup(row, col, 0);
}

// Scans row by row and starts a fill at each coloured cell that has no number yet. Clearing first
// matters because a non-zero number is also the fill's mark for a visited cell.
void Board::computeBlockGroups() {
  clearBlockGroups();
  FillStack pending;
  // Each cell is numbered at most once and then pushes four neighbours, so with the starting cell
  // the stack never outgrows this reservation.
  pending.reserve(BOARD_CELLS * 4 + 1);
  int next = 1;
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) {
      int type = getBlockType(row, col);
      if (isColour(type) && getBlockGroup(row, col) == 0) fillComponent(pending, row, col, type, next++);
    }
  // One past the highest number given: three groups leave 4 here, and a board without colours
  // leaves 1.
  groupCount_ = next;
}

// Depth first through up, down, left, right, on a stack of its own: a
// component can be the whole board deep.
void Board::fillComponent(FillStack& pending, int row, int col, int type, int group) {
  pending.assign(1, {row, col});
  while (!pending.empty()) {
    auto [r, c] = pending.back();
    pending.pop_back();
    // Neighbours are pushed unchecked, so cells off the board, of another type or already numbered
    // are dropped here; the last test is what ends the fill.
    if (!isOnBoard(r, c) || getBlockType(r, c) != type || getBlockGroup(r, c) != 0) continue;
    setBlockGroup(r, c, group);
    // Pushed in reverse so that up is taken first.
    pending.push_back({r, c + 1});
    pending.push_back({r, c - 1});
    pending.push_back({r + 1, c});
    pending.push_back({r - 1, c});
  }
}

int Board::countBlocksInGroup(int group) const {
  int n = 0;
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) n += getBlockGroup(row, col) == group;
  return n;
}

// Tallies group sizes in one pass, relying on the groupCount_ of the last computeBlockGroups.
// Cells without a group, and numbers outside that count, are ignored.
int Board::countGroupsAvailableForRemoval() const {
  std::vector<int> sizes(std::size_t(std::max(groupCount_, 1)), 0);
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) {
      int group = getBlockGroup(row, col);
      if (group > 0 && group < groupCount_) ++sizes[std::size_t(group)];
    }
  return int(std::count_if(sizes.begin(), sizes.end(), [](int n) { return n >= MIN_BLOCKS_FOR_GROUP; }));
}

// The first cell found answers for the whole group, as a fill numbers cells of one type only. Ask
// before the group is removed; afterwards the answer is empty.
int Board::getBlockTypeForGroup(int group) const {
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col)
      if (getBlockGroup(row, col) == group) return getBlockType(row, col);
  return BLOCK_TYPE_EMPTY;
}

// Reports a removal even when the cell was already empty, so removeAllBlocks sends one event per
// cell; removeBlockAt tests first to avoid that.
void Board::empty(int row, int col) {
  setBlockType(row, col, BLOCK_TYPE_EMPTY);
  setBlockGroup(row, col, 0);
  events_.blockRemoved(row, col);
}

void Board::removeAllBlocksGroup(int group) {
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col)
      if (getBlockGroup(row, col) == group) empty(row, col);
}

void Board::checkGroupUnderCursor() {
  int group = getBlockGroup(cursorRow_, cursorCol_);
  if (group == selectedGroup_) return;
  // Groups too small to remove, and the 0 read from an empty or off-board cell, all become -1,
  // meaning nothing is selected.
  selectedGroup_ = group > 0 && countBlocksInGroup(group) >= MIN_BLOCKS_FOR_GROUP ? group : -1;
  events_.groupSelected(selectedGroup_);
}

// Lowers every block that has room by one row and returns true once nothing moved. Working from
// the bottom up lets a whole stack move together: a column A, B, empty becomes empty, A, B in one
// call.
bool Board::makeBlocksFall() {
  bool moved = false;
  for (int row = BOARD_ROWS - 2; row >= 0; --row)
    for (int col = 0; col < BOARD_COLS; ++col) {
      int type = getBlockType(row, col);
      if (type == BLOCK_TYPE_EMPTY || getBlockType(row + 1, col) != BLOCK_TYPE_EMPTY) continue;
      setBlockType(row + 1, col, type);
      setBlockType(row, col, BLOCK_TYPE_EMPTY);
      events_.blockMoved(row, col, row + 1, col, type);
      moved = true;
    }
  return !moved;
}

void Board::removeAllBlocks() {
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) empty(row, col);
}

void Board::removeBlockAt(int row, int col) {
  if (getBlockType(row, col) != BLOCK_TYPE_EMPTY) empty(row, col);
}

// Both cells must be on the board: an outside cell reads as empty, and that would overwrite the
// other block.
void Board::swapBlocks(int row1, int col1, int row2, int col2) {
  int first = getBlockType(row1, col1);
  setBlockType(row1, col1, getBlockType(row2, col2));
  setBlockType(row2, col2, first);
}

void Board::shiftBlocksRow(int row, int dir) {
  if (row < 0 || row >= BOARD_ROWS || (dir != -1 && dir != 1)) return;
  std::array<int, BOARD_COLS> types;
  for (int col = 0; col < BOARD_COLS; ++col) types[std::size_t(col)] = getBlockType(row, col);
  // The types were copied out first because each write lands on a neighbour still to be moved.
  // Adding BOARD_COLS keeps the remainder from going negative, so column 0 shifted by -1 wraps to
  // the last column.
  for (int col = 0; col < BOARD_COLS; ++col)
    setBlockType(row, (col + dir + BOARD_COLS) % BOARD_COLS, types[std::size_t(col)]);
  computeBlockGroups();
}

// Moves a single block by one column, the first in row order with an empty neighbour on that side,
// and returns none when no block can move. Callers repeat it to settle the board.
std::optional<SidewaysMove> Board::tiltBoard(int dir) {
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) {
      int type = getBlockType(row, col);
      if (type == BLOCK_TYPE_EMPTY || !isOnBoard(row, col + dir) || getBlockType(row, col + dir) != BLOCK_TYPE_EMPTY)
        continue;
      setBlockType(row, col + dir, type);
      setBlockType(row, col, BLOCK_TYPE_EMPTY);
      return SidewaysMove{row, col, col + dir};
    }
  return std::nullopt;
}

// Returns the swaps in the order they were made, so replaying them on the old layout gives the new
// one. Groups are cleared because their numbers would not follow the blocks.
std::vector<CellSwap> Board::shuffleBoard(RandomMT& random) {
  clearBlockGroups();
  std::vector<CellSwap> swaps;
  swaps.reserve(BOARD_CELLS);
  shufflePass(random, [&](const CellSwap& swap) {
    swaps.push_back(swap);
    swapBlocks(swap.row, swap.col, swap.row2, swap.col2);
  });
  return swaps;
}

int Board::removeAllOfType(int type) {
  int n = 0;
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col)
      if (getBlockType(row, col) == type) {
        empty(row, col);
        ++n;
      }
  return n;
}

} // namespace fallingblocks
