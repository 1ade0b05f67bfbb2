#pragma once
// The 11 by 24 board of rocks: cells, the numbering of same-coloured groups,
// gravity and the moves the abilities make. It draws nothing and reads no
// input; every change it makes is told to its BoardEvents, which the rules
// (and through them the play screen) use to mirror the board in sprites.
#include "fallingblocks/logic/random_mt.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace fallingblocks {

inline constexpr int BOARD_COLS = 24;
inline constexpr int BOARD_ROWS = 11;
inline constexpr int BOARD_CELLS = BOARD_ROWS * BOARD_COLS;
inline constexpr int BLOCK_WIDTH = 40;
inline constexpr int BLOCK_HEIGHT = 40;
inline constexpr int BOARD_WIDTH = BOARD_COLS * BLOCK_WIDTH;
inline constexpr int BOARD_HEIGHT = BOARD_ROWS * BLOCK_HEIGHT;
inline constexpr int BLOCK_TYPE_COUNT = 9;
inline constexpr int MIN_BLOCKS_FOR_GROUP = 3;

inline constexpr int BLOCK_TYPE_EMPTY = 0;
inline constexpr int BLOCK_TYPE_COLOR_1 = 1;
inline constexpr int BLOCK_TYPE_COLOR_6 = 6;
// Never part of a group: it falls like any rock, and only abilities remove it.
inline constexpr int BLOCK_TYPE_GREY = 7;
// Has its own picture and is never grouped; no rule of the game makes one.
inline constexpr int BLOCK_TYPE_BLACK = 8;

// The group field of a cell is 8 bits wide. A board can hold more colour
// components than that (a near-checkerboard), so the true ids live in a table
// of their own; a cell's field holds its id up to this value and this value
// for every later id.
inline constexpr int CELL_GROUP_FIELD_MAX = 255;

constexpr bool isColour(int type) { return type >= BLOCK_TYPE_COLOR_1 && type <= BLOCK_TYPE_COLOR_6; }

// Cell values by [row][column]: type in bits 0-7, group field in bits 8-15.
using CellRows = std::array<std::array<std::int32_t, BOARD_COLS>, BOARD_ROWS>;
// One value per block type (shares, targets).
using TypeTable = std::array<std::int32_t, BLOCK_TYPE_COUNT>;

struct CellSwap {
  int row, col, row2, col2;
  bool operator==(const CellSwap&) const = default;
};

struct SidewaysMove {
  int row, fromCol, toCol;
  bool operator==(const SidewaysMove&) const = default;
};

// One shuffle pass: every cell, row-major, is swapped with a cell drawn from
// the generator (row first). Not a uniform permutation; the level fill and the
// shuffle ability both draw exactly this sequence.
template <class SwapCells> void shufflePass(RandomMT& random, SwapCells&& swap) {
  for (int row = 0; row < BOARD_ROWS; ++row)
    for (int col = 0; col < BOARD_COLS; ++col) {
      int row2 = random.range(0, BOARD_ROWS);
      int col2 = random.range(0, BOARD_COLS);
      swap(CellSwap{row, col, row2, col2});
    }
}

class BoardEvents {
public:
  virtual void blockMoved(int fromRow, int fromCol, int toRow, int toCol, int type) = 0;
  virtual void blockRemoved(int row, int col) = 0;
  virtual void blockAdded(int row, int col, int type) = 0;
  // The group the pointer selects, or -1 for none.
  virtual void groupSelected(int group) = 0;

protected:
  ~BoardEvents() = default;
};

class Board {
public:
  explicit Board(BoardEvents& events) : events_(events) {}

  static bool isOnBoard(int row, int col) { return row >= 0 && row < BOARD_ROWS && col >= 0 && col < BOARD_COLS; }

  // Reads off the board give an empty cell of group 0; writes there are ignored.
  int getBlockType(int row, int col) const;
  void setBlockType(int row, int col, int type);
  int getBlockGroup(int row, int col) const;
  void setBlockGroup(int row, int col, int group);
  const CellRows& cells() const { return cells_; }
  // Takes stored cell values as they are; their group fields become the ids.
  void setCells(const CellRows& cells);

  int countBlocksType(int type) const;
  bool isEmpty() const;

  void clearBlockGroups();
  // Every 4-connected component of one colour gets an id, singletons
  // included, in the order a row-major scan first meets it.
  void computeBlockGroups();
  int groupCount() const { return groupCount_; }
  int countBlocksInGroup(int group) const;
  int countGroupsAvailableForRemoval() const;
  int getBlockTypeForGroup(int group) const;
  void removeAllBlocksGroup(int group);

  // The pointer cell, -1, -1 off the board; the selection follows it.
  void setCursor(int row, int col) { cursorRow_ = row, cursorCol_ = col; }
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  int selectedGroup() const { return selectedGroup_; }
  void checkGroupUnderCursor();

  // One pass of gravity, bottom rows first; true when nothing moved.
  bool makeBlocksFall();
  void removeAllBlocks();
  void removeBlockAt(int row, int col);
  void swapBlocks(int row1, int col1, int row2, int col2);
  // Rotates the row by one column (dir -1 or +1) and renumbers the groups.
  void shiftBlocksRow(int row, int dir);
  // Moves the first rock (row-major) that has a hole beside it toward dir.
  std::optional<SidewaysMove> tiltBoard(int dir);
  // One shufflePass over the board; the swaps in the order made.
  std::vector<CellSwap> shuffleBoard(RandomMT& random);
  // Empties every cell of the type and tells how many there were.
  int removeAllOfType(int type);

private:
  using FillStack = std::vector<std::pair<int, int>>;
  void fillComponent(FillStack& pending, int row, int col, int type, int group);
  void empty(int row, int col);

  BoardEvents& events_;
  CellRows cells_{};
  std::array<std::array<int, BOARD_COLS>, BOARD_ROWS> groups_{};
  int groupCount_ = 1;
  int selectedGroup_ = -1;
  int cursorRow_ = -1, cursorCol_ = -1;
};

} // namespace fallingblocks
