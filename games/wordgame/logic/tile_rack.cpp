/*
 * Tracks which letter each tile shows as an index into the six dealt letters, so a shuffle
 * permutes indices while typing flips a free flag and appends to the typed word.
 */
#include "tile_rack.hpp"

#include "rules.hpp"

#include <algorithm>

namespace wordgame {

void TileRack::deal(const std::string& six) {
  six_ = six;
  ScrambledArray = {0, 1, 2, 3, 4, 5};
  // Clearing comes first because the shuffle moves free tiles only.
  clearTyped();
  ScrambleList();
}

void TileRack::ScrambleList() {
  if (std::count(free_.begin(), free_.end(), true) < 2) return;
  for (int i = 0; i < TILES; ++i) {
    if (!isFree(i)) continue;
    int j;
    do j = rand(0, TILES);
    while (!isFree(j));
    std::swap(ScrambledArray[std::size_t(i)], ScrambledArray[std::size_t(j)]);
  }
}

bool TileRack::type(int tile) {
  if (!isFree(tile)) return false;
  free_[std::size_t(tile)] = false;
  typed_ += letter(tile);
  return true;
}

int TileRack::freeTileWith(char c) const {
  for (int i = 0; i < TILES; ++i)
    if (isFree(i) && letter(i) == c) return i;
  return -1;
}

int TileRack::backspace() {
  if (typed_.empty()) return -1;
  int freed = -1;
  // With two equal letters in use the lower tile is freed, even if the other was typed last.
  for (int i = 0; i < TILES && freed < 0; ++i)
    if (!isFree(i) && letter(i) == typed_.back()) freed = i;
  if (freed >= 0) free_[std::size_t(freed)] = true;
  typed_.pop_back();
  return freed;
}

void TileRack::clearTyped() {
  typed_.clear();
  free_.fill(true);
}

} // namespace wordgame
