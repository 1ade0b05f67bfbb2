#pragma once
// The six letter tiles of a game and the word typed with them. A tile is
// free while it shows, in use while its letter is part of the typed word.
#include <array>
#include <string>

namespace wordgame {

class TileRack {
public:
  static constexpr int TILES = 6;

  // Every tile free, holding the letters of `six` in a fresh shuffle.
  void deal(const std::string& six);
  // Shuffles the letters of the free tiles among the free tiles; tiles in
  // use keep theirs. Fewer than two free tiles: nothing moves.
  void ScrambleList();

  // The letter tile `i` shows (lower case).
  char letter(int tile) const { return six_[std::size_t(ScrambledArray[std::size_t(tile)])]; }
  bool isFree(int tile) const { return free_[std::size_t(tile)]; }
  const std::string& typed() const { return typed_; }

  // Adds the letter of a free tile to the typed word; false for a tile in use.
  bool type(int tile);
  // The first free tile, in order, that shows `letter`, or -1.
  int freeTileWith(char letter) const;
  // Takes the last letter back: frees the first tile in use that shows it
  // and gives that tile (-1 when the word is empty).
  int backspace();
  // The typed word is cleared and every tile is free again.
  void clearTyped();

private:
  // For each tile, the position in the word of the letter it shows.
  std::array<int, TILES> ScrambledArray{0, 1, 2, 3, 4, 5};
  std::string six_ = "      ";
  std::array<bool, TILES> free_{true, true, true, true, true, true};
  std::string typed_;
};

} // namespace wordgame
