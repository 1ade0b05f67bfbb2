/*
 * Turns generator output into pieces: a draw becomes a type, the type picks a shape and its
 * points, and the dealer stays one piece ahead by promoting the stored next piece and drawing its
 * replacement.
 */
#include "pieces.hpp"

#include <stdexcept>

namespace piecepuzzle {
namespace {

constexpr Offset RIGHT{0, 1}, LEFT{0, -1}, BELOW{1, 0}, ABOVE{-1, 0};
constexpr Offset CORNER_1[] = {RIGHT, BELOW};
constexpr Offset CORNER_2[] = {LEFT, BELOW};
constexpr Offset CORNER_3[] = {LEFT, ABOVE};
constexpr Offset CORNER_4[] = {RIGHT, ABOVE};
constexpr Offset BAR_ACROSS[] = {RIGHT};
constexpr Offset BAR_DOWN[] = {BELOW};

// Indexed by type minus 1, so the row order is the type numbering; each cell of a shape is worth
// 100 points.
const std::array<Shape, TYPE_COUNT> SHAPES = {{
    {CORNER_1, 300},
    {CORNER_2, 300},
    {CORNER_3, 300},
    {CORNER_4, 300},
    {{}, 100},
    {BAR_ACROSS, 200},
    {BAR_DOWN, 200},
}};

} // namespace

const Shape& shapeOf(int type) {
  if (type < 1 || type > TYPE_COUNT) throw std::out_of_range("no piece type " + std::to_string(type));
  return SHAPES[std::size_t(type - 1)];
}

int typeOfDraw(int draw) { return draw > TYPE_COUNT ? draw - 3 : draw; }

int returnRealRandom(IRandGenerator& gen, int min, int max) {
  gen.setRange(std::uint32_t(min), std::uint32_t(max));
  return int(gen.ranged());
}

int Dealer::gett(IRandGenerator& gen) { return typeOfDraw(returnRealRandom(gen, 1, 10)); }

void Dealer::deal(IRandGenerator& gen) {
  // -1 marks a fresh dealer. Types are drawn before colours; swapping them would change the pieces
  // a seed gives.
  if (nextType == -1) nextType = gett(gen);
  type = nextType;
  nextType = gett(gen);
  if (nextColor == -1) nextColor = returnRealRandom(gen, FIRST_COLOUR, LAST_COLOUR);
  color = nextColor;
  nextColor = returnRealRandom(gen, FIRST_COLOUR, LAST_COLOUR);
}

} // namespace piecepuzzle
