#pragma once
// Boards drawn as text for the rules' tests: one string per row from the
// top, 24 characters each ('.' a hole, '1'-'6' colours, 'g' grey, 'b'
// black); rows not given are holes. The events a board reports are recorded.
#include "fallingblocks/logic/board.hpp"

#include <string>
#include <vector>

namespace fallingblocks::testing {

inline int typeOf(char c) {
  switch (c) {
  case '.': return BLOCK_TYPE_EMPTY;
  case 'g': return BLOCK_TYPE_GREY;
  case 'b': return BLOCK_TYPE_BLACK;
  default: return c - '0';
  }
}

inline char charOf(int type) {
  switch (type) {
  case BLOCK_TYPE_EMPTY: return '.';
  case BLOCK_TYPE_GREY: return 'g';
  case BLOCK_TYPE_BLACK: return 'b';
  default: return char('0' + type);
  }
}

inline CellRows cellsFrom(const std::vector<std::string>& rows) {
  CellRows cells{};
  for (std::size_t row = 0; row < rows.size() && row < std::size_t(BOARD_ROWS); ++row)
    for (std::size_t col = 0; col < rows[row].size() && col < std::size_t(BOARD_COLS); ++col)
      cells[row][col] = typeOf(rows[row][col]);
  return cells;
}

inline std::vector<std::string> rowsOf(const Board& board) {
  std::vector<std::string> rows;
  for (int row = 0; row < BOARD_ROWS; ++row) {
    std::string text;
    for (int col = 0; col < BOARD_COLS; ++col) text += charOf(board.getBlockType(row, col));
    rows.push_back(text);
  }
  return rows;
}

inline const std::string EMPTY_ROW(BOARD_COLS, '.');

// The board as rows, with holes for the rows above those given, so that a
// picture of the bottom rows reads as it stands.
inline std::vector<std::string> bottomRows(std::vector<std::string> rows) {
  std::vector<std::string> all(std::size_t(BOARD_ROWS) - rows.size(), EMPTY_ROW);
  for (auto& row : rows) all.push_back(row + std::string(std::size_t(BOARD_COLS) - row.size(), '.'));
  return all;
}

struct RecordingEvents : BoardEvents {
  struct Move {
    int fromRow, fromCol, toRow, toCol, type;
    bool operator==(const Move&) const = default;
  };
  std::vector<Move> moved;
  std::vector<std::pair<int, int>> removed;
  int added = 0;
  std::vector<int> selected;

  void blockMoved(int fromRow, int fromCol, int toRow, int toCol, int type) override {
    moved.push_back({fromRow, fromCol, toRow, toCol, type});
  }
  void blockRemoved(int row, int col) override { removed.emplace_back(row, col); }
  void blockAdded(int, int, int) override { ++added; }
  void groupSelected(int group) override { selected.push_back(group); }
};

} // namespace fallingblocks::testing
