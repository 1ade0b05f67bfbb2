#pragma once
// The seven piece shapes with their points, and the dealer that draws the
// current and the next piece from the game's generator.
#include "seeded_rand.hpp"

#include <array>
#include <span>

namespace piecepuzzle {

// A cell relative to the anchor, the cell under the pointer.
struct Offset {
  int row, column;
};

struct Shape {
  // The cells besides the anchor, in the order they are tested and coloured.
  std::span<const Offset> others;
  int points;
};

constexpr int TYPE_COUNT = 7;
constexpr int FIRST_COLOUR = 2, LAST_COLOUR = 5;

// Types 1 to 7.
const Shape& shapeOf(int type);

// One draw of 1 to 10 turned into a type: 8, 9 and 10 become 5, 6 and 7, so
// the small pieces come twice as often as the corners.
int typeOfDraw(int draw);

// The draws through the game's one entry to its generator: a range set,
// then one ranged output.
int returnRealRandom(IRandGenerator& gen, int min, int max);

// The piece in play and the one behind it (never shown). The first deal of a
// game draws type, type, colour, colour; every later one type, colour.
class Dealer {
public:
  void deal(IRandGenerator& gen);

  int type = 1, color = 4;
  int nextType = -1, nextColor = -1;

private:
  static int gett(IRandGenerator& gen);
};

} // namespace piecepuzzle
