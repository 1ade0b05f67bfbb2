// The layouts as listed anchors, turned into their 3400-character strings
// while the program compiles. The compiler also checks what every layout
// must be: its counts per layer, every footprint inside the grid, no two
// footprints of a layer sharing a cell, nothing overhanging a gap, and the
// layers in use running from the bottom without a gap.
#include "layouts.hpp"

#include <string_view>
#include <utility>

namespace mahjong {
namespace {

// For each layer that holds tiles, "layer L:", then for each row of it that
// holds anchors "row R:" and the anchors' columns; rows end with ";".
constexpr std::string_view LISTINGS[LEVELS] = {
    // Level 1: 90 anchors.
    "layer 0: row 4: 16 18 20 22 24 26 28; row 6: 14 16 18 20 22 24 26; row 8: 12 14 16 18 20 22 24; row 10: 10 12 14 16 18 20 22; row 12: 8 10 12 14 16 18 20; row 14: 6 8 10 12 14 16 18\n"
    "layer 1: row 4: 18 20 22 24 26; row 6: 16 18 20 22 24; row 8: 14 16 18 20 22; row 10: 12 14 16 18 20; row 12: 10 12 14 16 18; row 14: 8 10 12 14 16\n"
    "layer 2: row 4: 20 22 24; row 6: 18 20 22; row 8: 16 18 20; row 10: 14 16 18; row 12: 12 14 16; row 14: 10 12 14\n",
    // Level 2: 72 anchors.
    "layer 0: row 4: 15; row 6: 2 4 6 12 14 16 18 24 26 28; row 8: 2 4 6 12 14 16 18 24 26 28; row 9: 8 10 20 22; row 10: 2 4 6 12 14 16 18 24 26 28; row 12: 2 4 6 12 14 16 18 24 26 28; row 14: 15\n"
    "layer 1: row 4: 15; row 6: 4 14 16 26; row 8: 4 14 16 26; row 10: 4 14 16 26; row 12: 4 14 16 26; row 14: 15\n"
    "layer 2: row 6: 15; row 8: 4 15 26; row 10: 4 15 26; row 12: 15\n",
    // Level 3: 64 anchors.
    "layer 0: row 2: 16; row 4: 14 16 18; row 6: 12 14 16 18 20; row 8: 10 12 20 22; row 9: 8 24; row 10: 10 12 20 22; row 12: 12 14 16 18 20; row 14: 14 16 18; row 16: 16\n"
    "layer 1: row 2: 16; row 4: 14 16 18; row 6: 14 16 18; row 8: 10 12 20 22; row 9: 8 24; row 10: 10 12 20 22; row 12: 14 16 18; row 14: 14 16 18; row 16: 16\n"
    "layer 2: row 4: 16; row 6: 15 17; row 9: 10 12 20 22; row 12: 15 17; row 14: 16\n"
    "layer 3: row 5: 16; row 13: 16\n",
    // Level 4: 88 anchors.
    "layer 0: row 0: 8 10 12 20 22 24; row 2: 8 10 22 24; row 4: 8 16 24; row 6: 14 16 18; row 8: 12 14 16 18 20; row 10: 14 16 18; row 12: 8 16 24; row 14: 8 10 22 24; row 16: 8 10 20 22 24\n"
    "layer 1: row 0: 8 10 12 20 22 24; row 2: 8 10 22 24; row 4: 8 24; row 6: 14 16 18; row 8: 14 16 18; row 10: 14 16 18; row 12: 8 24; row 14: 8 10 22 24; row 16: 8 10 20 22 24\n"
    "layer 2: row 0: 8 10 22 24; row 2: 8 24; row 7: 15 17; row 9: 15 17; row 14: 8 24; row 16: 8 10 22 24\n"
    "layer 3: row 0: 8 24; row 16: 8 24\n",
    // Level 5: 86 anchors.
    "layer 0: row 2: 4 6 8 10 22 24 26 28; row 4: 4 6 8 10 22 24 26 28; row 6: 10 12 14 16 18 20 22; row 8: 14 16 18; row 9: 12 20; row 10: 14 16 18; row 12: 10 12 14 16 18 20 22; row 14: 4 6 8 10 22 24 26 28; row 16: 4 6 8 10 22 24 26 28\n"
    "layer 1: row 2: 6 8 24 26; row 4: 6 8 24 26; row 6: 12 14 16 18 20; row 8: 14 16 18; row 10: 14 16 18; row 12: 12 14 16 18 20; row 14: 6 8 24 26; row 16: 6 8 24 26\n",
    // Level 6: 82 anchors.
    "layer 0: row 2: 8 10 12 18 20 22; row 4: 8 10 12 18 20 22; row 6: 10 12 14 16 18 20; row 8: 6 8 10 12 14 16 18 20 22 24; row 10: 10 12 14 16 18 20; row 12: 8 10 12 18 20 22; row 14: 8 10 12 18 20 22\n"
    "layer 1: row 2: 8 10 20 22; row 4: 8 10 20 22; row 6: 10 20; row 8: 6 8 10 12 14 16 18 20 22 24; row 10: 10 20; row 12: 8 10 20 22; row 14: 8 10 20 22\n"
    "layer 2: row 2: 8 22; row 8: 10 20; row 14: 8 22\n",
    // Level 7: 127 anchors.
    "layer 0: row 0: 2 4 6 8 10 12 14 16 18 20 22; row 2: 2 4 6 8 20 22; row 4: 2 4 6 8 10; row 6: 2 4 6 8 10 12 14 16 26; row 8: 2 4 12 14 16 18 24 26; row 10: 2 14 16 18 20 22 24 26; row 12: 18 20 22 24 26; row 14: 6 8 20 22 24 26; row 16: 6 8 10 12 14 16 18 20 22 24 26\n"
    "layer 1: row 0: 2 4 6 8; row 2: 2 4 6; row 4: 2 4 6; row 6: 2 4 14 16; row 8: 2 14 16 26; row 10: 24 26; row 12: 22 24 26; row 14: 22 24 26; row 16: 20 22 24 26\n"
    "layer 2: row 0: 2 4 6; row 2: 2 4 6; row 4: 2 4; row 6: 2; row 7: 15; row 10: 26; row 12: 24 26; row 14: 22 24 26; row 16: 22 24 26\n"
    "layer 3: row 0: 2 4; row 2: 2 4; row 4: 2; row 14: 24 26; row 16: 24 26\n",
    // Level 8: 89 anchors.
    "layer 0: row 2: 16; row 4: 15 17; row 6: 14 16 18; row 8: 12 14 16 18 20; row 10: 10 12 14 16 18 20 22; row 12: 8 10 12 14 16 18 20 22 24; row 14: 6 8 10 12 14 16 18 20 22 24 26; row 16: 4 6 8 10 12 14 16 18 20 22 24 26 28\n"
    "layer 1: row 6: 16; row 8: 15 17; row 10: 14 16 18; row 12: 12 14 16 18 20; row 14: 10 12 14 16 18 20 22; row 16: 8 10 12 14 16 18 20 22 24\n"
    "layer 2: row 12: 16 18; row 14: 14 16 18 20; row 16: 12 14 16 18 20\n",
    // Level 9: 95 anchors.
    "layer 0: row 2: 8 10 12 14 16 18 20 22 24 28; row 4: 10 12 14 16 18 20 22 24; row 6: 14 16 18 20; row 8: 18 20; row 10: 18 20; row 12: 14 16 18 20; row 14: 8 10 12 14 16 18 20 22; row 16: 4 8 10 12 14 16 18 20 22 24\n"
    "layer 1: row 2: 12 14 16 18 20 22 28; row 4: 14 16 18 20 22; row 6: 16 18 20; row 8: 20; row 10: 20; row 12: 16 18 20; row 14: 12 14 16 18 20; row 16: 4 10 12 14 16 18 20 22\n"
    "layer 2: row 2: 16 18 20; row 4: 18 20; row 6: 20; row 8: 20; row 10: 20; row 12: 20; row 14: 18 20; row 16: 16 18 20\n",
    // Level 10: 94 anchors.
    "layer 0: row 0: 12 14 16 18 20; row 2: 10 14 16 18 22; row 4: 14 16 18; row 6: 8 10 12 14 16 18 20 22 24; row 8: 8 10 12 14 16 18 20 22 24; row 10: 8 10 12 14 16 18 20 22 24; row 12: 12 14 16 18 20; row 14: 8 12 14 16 18 20 24; row 16: 8 10 12 14 16 18 20 22 24\n"
    "layer 1: row 0: 14 16 18; row 2: 16; row 4: 16; row 6: 16; row 8: 10 12 14 16 18 20 22; row 10: 12 14 16 18 20; row 12: 12 14 16 18 20; row 14: 14 16 18; row 16: 10 12 14 16 18 20 22\n",
    // Level 11: 93 anchors.
    "layer 0: row 2: 2 4 28 30; row 4: 2 4 6 16 26 28 30; row 6: 6 8 14 16 18 24 26; row 8: 8 10 12 14 16 18 20 22 24; row 10: 6 8 14 16 18 24 26; row 12: 2 4 6 16 26 28 30; row 14: 2 4 28 30\n"
    "layer 1: row 2: 2 4 28 30; row 4: 2 4 6 26 28 30; row 6: 8 16 24; row 8: 10 12 14 16 18 20 22; row 10: 8 16 24; row 12: 2 4 6 26 28 30; row 14: 2 4 28 30\n"
    "layer 2: row 2: 2 4 28 30; row 4: 2 30; row 8: 14 16 18; row 12: 2 30; row 14: 2 4 28 30\n",
    // Level 12: 101 anchors.
    "layer 0: row 4: 4 28; row 6: 2 4 8 10 22 24 28 30; row 8: 0 2 4 12 14 16 18 20 28 30 32; row 10: 0 2 4 12 14 16 18 20 28 30 32; row 12: 2 4 8 10 22 24 28 30; row 14: 4 28\n"
    "layer 1: row 4: 4 28; row 6: 2 4 8 10 22 24 28 30; row 8: 0 2 4 12 14 16 18 20 28 30 32; row 10: 0 2 4 12 14 16 18 20 28 30 32; row 12: 2 4 8 10 22 24 28 30; row 14: 4 28\n"
    "layer 2: row 6: 9 23; row 7: 4 29; row 9: 2 4 12 14 16 18 20 29 31; row 11: 4 29; row 12: 9 23\n",
    // Level 13: 99 anchors.
    "layer 0: row 2: 14; row 4: 16; row 6: 0 2 4 6 18 26 28 30 32; row 8: 0 2 4 6 8 10 12 14 16 18 20 22 24 26 28 30 32; row 10: 0 2 4 6 12 22 26 28 30 32; row 12: 0 2 4 6 10 20 26 28 30 32; row 14: 18\n"
    "layer 1: row 2: 14; row 4: 16; row 6: 18; row 7: 1 3 5 27 29 31; row 8: 8 10 12 14 16 18 20 22 24; row 9: 1 3 5 27 29 31; row 10: 12 22; row 11: 1 3 5 27 29 31; row 12: 10 20; row 14: 18\n"
    "layer 2: row 8: 2 4 10 12 14 16 18 20 22 28 30; row 10: 2 4 28 30\n",
    // Level 14: 102 anchors.
    "layer 0: row 0: 4 28; row 2: 6 14 16 18 26; row 4: 8 12 14 16 18 20 24; row 6: 10 12 14 16 18 20 22; row 8: 8 10 12 14 16 18 20 22 24; row 9: 3 5 28 30; row 10: 8 10 12 14 16 18 20 22 24; row 12: 10 12 14 16 18 20 22; row 14: 8 12 14 16 18 20 24; row 16: 6 14 16 18 26; row 18: 4 28\n"
    "layer 1: row 0: 4 28; row 2: 6 26; row 4: 8 14 16 18 24; row 6: 14 16 18; row 8: 12 14 16 18 20; row 9: 3 5 28 30; row 10: 12 14 16 18 20; row 12: 14 16 18; row 14: 8 14 16 18 24; row 16: 6 26; row 18: 4 28\n",
    // Level 15: 137 anchors.
    "layer 0: row 0: 10 12 22 24; row 2: 6 8 10 12 14 20 22 24 26 28; row 4: 4 6 8 14 16 18 20 26 28 30; row 6: 4 14 16 18 20 30; row 8: 16 18; row 10: 16 18; row 12: 6 8 16 18 26 28; row 14: 6 8 10 12 14 16 18 20 22 24 26 28; row 16: 10 12 14 16 18 20 22 24; row 18: 14 16 18 20\n"
    "layer 1: row 2: 10 12 22 24; row 4: 6 8 14 16 18 20 26 28; row 6: 4 14 16 18 20 30; row 8: 16 18; row 10: 16 18; row 12: 6 8 16 18 26 28; row 14: 6 8 10 12 14 16 18 20 22 24 26 28; row 16: 10 12 14 16 18 20 22 24; row 18: 14 16 18 20\n"
    "layer 2: row 2: 11 23; row 4: 7 27; row 5: 15 17 19; row 7: 17; row 9: 17; row 11: 17; row 13: 17; row 15: 11 13 15 17 19 21 23; row 17: 15 17 19\n",
    // Level 16: 102 anchors.
    "layer 0: row 0: 8 10; row 2: 6 8 10 12; row 4: 4 6 10 12; row 6: 10; row 8: 8 10 26 28; row 10: 6 8 10 12 14 24 26; row 12: 4 6 8 10 12 14 16 22 24; row 14: 2 10 12 14 16 18 20 22; row 16: 4 14 16 18; row 18: 12 20\n"
    "layer 1: row 0: 8 10; row 2: 6 8 10 12; row 4: 4 6 10 12; row 6: 10; row 8: 8 10 26 28; row 10: 6 8 10 12 14 24; row 12: 4 6 8 10 12 14 16 22; row 14: 2 10 12 14 16 18 20; row 16: 4 14 16 18; row 18: 12 20\n"
    "layer 2: row 1: 8 10; row 3: 6 11; row 9: 9; row 10: 11; row 11: 7 9 13; row 12: 11 15; row 13: 13; row 14: 15 17; row 16: 17\n",
    // Level 17: 109 anchors.
    "layer 0: row 0: 0 2 30 32; row 2: 0 2 10 12 14 16 18 20 22 30 32; row 4: 10 12 14 16 18 20 22; row 6: 10 12 14 16 18 20 22; row 8: 14 16 18; row 10: 14 16 18; row 12: 14 16 18; row 14: 14 16 18; row 16: 0 2 14 16 18 30 32; row 18: 0 2 30 32\n"
    "layer 1: row 1: 1 31; row 2: 10 12 14 16 18 20 22; row 4: 10 12 20 22; row 6: 10 12 14 18 20 22; row 8: 14 18; row 10: 14 18; row 12: 14 18; row 14: 14 18; row 17: 1 31\n"
    "layer 2: row 4: 10 12 20 22; row 6: 10 12 14 18 20 22; row 8: 14 18; row 10: 14 18; row 12: 14 18\n"
    "layer 3: row 6: 12 14 18 20; row 8: 14 18; row 10: 14 18\n"
    "layer 4: row 6: 14 18; row 8: 14 18\n",
};

// The anchor counts a level must have, bottom layer first, stated apart from its listing so that a
// slip in either one stops the compilation.
struct Expected {
  int perLayer[MAX_LAYER];
  int total;
};

// Entry 0 belongs to level 1, in the same order as LISTINGS; whoever edits a listing has to update
// its entry here. Level 2, for instance, has 46, 18 and 8 anchors, 72 in all, and zeros for the
// layers it leaves unused.
constexpr Expected EXPECTED[LEVELS] = {
    {{42, 30, 18, 0, 0}, 90},  {{46, 18, 8, 0, 0}, 72},   {{28, 24, 10, 2, 0}, 64},  {{36, 32, 16, 4, 0}, 88},
    {{54, 32, 0, 0, 0}, 86},   {{46, 30, 6, 0, 0}, 82},   {{69, 30, 19, 9, 0}, 127}, {{51, 27, 11, 0, 0}, 89},
    {{48, 33, 14, 0, 0}, 95},  {{61, 33, 0, 0, 0}, 94},   {{45, 33, 15, 0, 0}, 93},  {{42, 42, 17, 0, 0}, 101},
    {{49, 35, 15, 0, 0}, 99},  {{64, 38, 0, 0, 0}, 102},  {{64, 52, 21, 0, 0}, 137}, {{45, 42, 15, 0, 0}, 102},
    {{52, 29, 16, 8, 4}, 109},
};

using Grid = std::array<char, CELLS>;

// Written out because std::isdigit cannot be called in a constant evaluation.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a listing; a malformed one or an anchor outside the grid leaves the
// grid empty, which the checks below refuse.
constexpr Grid parse(std::string_view listing) {
  Grid grid{};
  // The value-initialised grid holds null characters, not the digit "0", so the empty cells must
  // be filled in to give a string of "0" and "1".
  for (char& c : grid) c = '0';
  // Minus one means no layer or row has been read yet; a column that turns up too early then fails
  // the range test below.
  int layer = -1, row = -1;
  std::size_t i = 0;
  // Reads from i up to the first character that is no digit and leaves i there. For "16 18" it
  // builds 1, then 1 * 10 + 6 = 16, and stops at the blank. Without a digit it returns 0 and does
  // not move.
  auto number = [&]() {
    int n = 0;
    while (i < listing.size() && isDigit(listing[i])) n = n * 10 + (listing[i++] - '0');
    return n;
  };
  // Moves i only on a match, so the keywords can be tried one after the other at the same place.
  // Near the end substr returns a shorter piece, which simply does not match.
  auto word = [&](std::string_view w) {
    if (listing.substr(i, w.size()) != w) return false;
    i += w.size();
    return true;
  };
  // Each branch moves i forward by at least one character, so the loop ends. From "row 4: 16 18"
  // it takes row 4, skips the colon and the blanks, and sets anchors at columns 16 and 18 of that
  // row in the current layer.
  while (i < listing.size()) {
    if (word("layer ")) {
      layer = number();
      // Forgets the row of the layer before. Columns that follow a layer heading directly are then
      // refused instead of landing in a row number left over from the previous layer.
      row = -1;
    } else if (word("row ")) {
      row = number();
    } else if (isDigit(listing[i])) {
      int column = number();
      // An anchor is the upper left cell of a two by two footprint, so the last usable row and
      // column are the second to last ones. The column needs no lower bound, as number cannot
      // return a negative value here.
      if (layer < 0 || layer >= MAX_LAYER || row < 0 || row > MAX_HEIGHT - 2 || column > MAX_WIDTH - 2) return Grid{};
      // A column listed twice sets the same cell again, so it shows up later as a layer count that
      // is one too small.
      grid[std::size_t(cellIndex(layer, row, column))] = '1';
    } else {
      ++i; // ":", ";", blanks and line ends
    }
  }
  return grid;
}

// Cells off the grid count as empty, which lets callers ask for row - 1 or column - 1 at the edge.
// The range tests come first because an index outside the array would not be a constant
// expression. The layer is not tested, so callers must pass a valid one.
constexpr bool anchorAt(const Grid& g, int layer, int row, int column) {
  return row >= 0 && column >= 0 && row < MAX_HEIGHT && column < MAX_WIDTH &&
         g[std::size_t(cellIndex(layer, row, column))] == '1';
}

// The anchor whose footprint holds (row, column) of a layer, counted.
constexpr int footprintsOver(const Grid& g, int layer, int row, int column) {
  // A cell can be covered only by an anchor on it, above it, to its left or diagonally up and
  // left. In level 2, cell row 9, column 7 of the bottom layer is covered by the anchor at row 8,
  // column 6 alone, so the result is 1.
  int n = 0;
  for (int dr = 0; dr <= 1; ++dr)
    for (int dc = 0; dc <= 1; ++dc) n += anchorAt(g, layer, row - dr, column - dc);
  return n;
}

// Walks the layers from the bottom up and refuses the level at the first broken rule. The grid
// that parse returns for a bad listing has no anchors, so it fails on the bottom layer's count,
// which is above zero for each level in the table.
constexpr bool sound(const Grid& g, const Expected& expected) {
  int total = 0;
  bool layerEmpty = false;
  for (int layer = 0; layer < MAX_LAYER; ++layer) {
    int count = 0;
    for (int row = 0; row < MAX_HEIGHT; ++row)
      for (int column = 0; column < MAX_WIDTH; ++column) {
        if (!anchorAt(g, layer, row, column)) continue;
        ++count;
        // Tested here as well as in parse, so this check holds for a grid however it was made.
        if (row == MAX_HEIGHT - 1 || column == MAX_WIDTH - 1) return false;
        for (int dr = 0; dr <= 1; ++dr)
          for (int dc = 0; dc <= 1; ++dc) {
            // The anchor itself accounts for one, so any other number means an overlap. Anchors at
            // columns 16 and 17 of one row would both cover column 17 and give 2.
            if (footprintsOver(g, layer, row + dr, column + dc) != 1) return false;
            // All four cells need something beneath them, though not from one tile. In level 2 the
            // layer 2 tile at row 8, column 15 rests half on the layer 1 tile at column 14 and
            // half on the one at column 16.
            if (layer > 0 && footprintsOver(g, layer - 1, row + dr, column + dc) == 0) return false;
          }
      }
    if (count != expected.perLayer[layer]) return false;
    // Tested before the flag takes in the current layer, so an empty layer is no error by itself,
    // only tiles above one. Level 5 with 54, 32, 0, 0, 0 passes: the flag rises at layer 2 and
    // nothing follows.
    if (count > 0 && layerEmpty) return false;
    layerEmpty = layerEmpty || count == 0;
    total += count;
  }
  // The layer counts already match at this point, so this compares the table with itself: for
  // level 1, 42 + 30 + 18 must equal the stated 90.
  return total == expected.total;
}

constexpr std::array<Grid, LEVELS> build() {
  std::array<Grid, LEVELS> grids{};
  for (int level = 0; level < LEVELS; ++level) grids[std::size_t(level)] = parse(LISTINGS[level]);
  return grids;
}

// Kept at namespace scope because Config::data holds views into these characters; they have to
// live as long as the program.
constexpr std::array<Grid, LEVELS> GRIDS = build();

// Each level is checked in a constant evaluation of its own: all seventeen in
// one would pass the step limit some compilers set on a single evaluation.
template <std::size_t Level> struct LayoutSound {
  // As a constexpr member this is evaluated once per level, and a failing assertion shows the
  // zero-based level as the template argument in the compiler's message.
  static constexpr bool value = sound(GRIDS[Level], EXPECTED[Level]);
  static_assert(value, "a layout breaks its counts or the stacking rules");
};

// Naming LayoutSound<Levels>::value instantiates the struct for each index in the pack, and that
// sets off the assertion inside it. The fold then joins the results with "and".
template <std::size_t... Levels> constexpr bool allSound(std::index_sequence<Levels...>) {
  return (LayoutSound<Levels>::value && ...);
}
// This use is what makes the checks happen: a template that is never instantiated asserts nothing
// about its levels. The sequence runs from 0 to LEVELS - 1, matching the indices of GRIDS and
// EXPECTED.
static_assert(allSound(std::make_index_sequence<LEVELS>{}));

// Layer 3 holds tiles only in levels 3, 4, 7 and 17, layer 4 only in 17.
constexpr bool upperLayersWhereExpected() {
  // Reads only the table of counts; the checks above have already tied the grids to it. Level 7
  // has 9 anchors in layer 3 and none in layer 4, so three is true and four is false, as the
  // condition wants. A new layout that uses these layers needs its level added here.
  for (int level = 1; level <= LEVELS; ++level) {
    bool three = EXPECTED[level - 1].perLayer[3] > 0, four = EXPECTED[level - 1].perLayer[4] > 0;
    if (three != (level == 3 || level == 4 || level == 7 || level == 17) || four != (level == 17)) return false;
  }
  return true;
}
static_assert(upperLayersWhereExpected());

constexpr std::array<std::string_view, LEVELS> views() {
  std::array<std::string_view, LEVELS> v{};
  // The length is given explicitly because a grid has no terminating null character. It also makes
  // each view exactly CELLS long, the size Board::build insists on.
  for (std::size_t level = 0; level < LEVELS; ++level) v[level] = std::string_view(GRIDS[level].data(), CELLS);
  return v;
}

} // namespace

// Level n sits at index n - 1, which is how Board::build looks it up. The initialiser is a
// constant expression, so the views are in place before any dynamic initialisation runs. They do
// not own their text; it stays in GRIDS.
const std::array<std::string_view, LEVELS> Config::data = views();

} // namespace mahjong
