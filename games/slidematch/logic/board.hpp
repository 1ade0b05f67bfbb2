#pragma once
// The board dictionary: the 64 board cells, the ghost line (row -1 above
// every column, column -1 left of every row) in which a dragged line shows
// the tile that wraps around, and the corner. With it the board's own
// rules: the fill of a fresh board without groups, the removal of a group,
// gravity with its refill from the top, the stepping of falls and vanishes,
// and the cascade that removes the groups that landings make.
#include "cards.hpp"
#include "goals.hpp"
#include "group_finder.hpp"

#include <array>
#include <string>
#include <vector>

namespace slidematch {

// What the board starts on the screen: vanish effects and the sound of a
// vanish that ends.
class BoardEffects : public VanishSink {
public:
  virtual void removeSound() = 0;
};

class Board {
public:
  static constexpr int CELLS = (COLS + 1) * (ROWS + 1);

  Board(qf::RandomSource& random, BoardEffects& effects, Goals& goals)
      : random_(random), effects_(effects), goals_(goals) {}
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // The tile of a cell, columns and rows -1 to 7; null for any other.
  Cards* at(int col, int row) {
    return col < -1 || col >= COLS || row < -1 || row >= ROWS ? nullptr : &cells_[index(col, row)];
  }
  const Cards* at(int col, int row) const { return const_cast<Board*>(this)->at(col, row); }
  Cards* at(Cell c) { return at(c.col, c.row); }
  // The tile under its key "<col>_<row>"; null for a key the board lacks.
  Cards* find(const std::string& key);

  // A fresh board of random colours, the lists emptied; then sortOut.
  void fill();
  // Re-colours groups until the board holds none; returns the passes made.
  int sortOut();
  int lastSortOutPasses() const { return sortOutPasses_; }
  // Removes a group whose visible cells number more than two.
  void removeGroup(const Group& group);
  static int visibleCells(const Board& board, const Group& group);
  void downSortOut();
  void downCards();
  // One tick of the falls and vanishes; true when a tile landed or a vanish ended.
  bool stepFalls();
  bool stepVanishes();
  // Both steps and, when they changed the board, gravity and the cascade.
  bool settle();

  BallToBall& finder() { return finder_; }
  // Bumped by every fill: the screen then makes the board's pictures anew.
  int generation() const { return generation_; }

  std::vector<Cards*> arrDown, arrXiaoShi, arrLock;

private:
  static std::size_t index(int col, int row) { return std::size_t((col + 1) * (ROWS + 1) + row + 1); }

  qf::RandomSource& random_;
  BoardEffects& effects_;
  Goals& goals_;
  BallToBall finder_;
  std::array<Cards, CELLS> cells_;
  int generation_ = 0;
  int sortOutPasses_ = 0;
};

} // namespace slidematch
