// The layout table as the program holds it: seventeen strings of 3400
// cells with the anchors of each layer, and the cells at the grid's edges
// that some layouts use.
#include "layouts.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace mahjong {
namespace {

int anchorsOfLayer(std::string_view layout, int layer) {
  auto begin = layout.begin() + cellIndex(layer, 0, 0);
  return int(std::count(begin, begin + MAX_HEIGHT * MAX_WIDTH, '1'));
}

TEST(LayoutTable, EveryLayoutHoldsItsAnchorsPerLayer) {
  const int expected[LEVELS][MAX_LAYER] = {
      {42, 30, 18, 0, 0}, {46, 18, 8, 0, 0},  {28, 24, 10, 2, 0}, {36, 32, 16, 4, 0}, {54, 32, 0, 0, 0},
      {46, 30, 6, 0, 0},  {69, 30, 19, 9, 0}, {51, 27, 11, 0, 0}, {48, 33, 14, 0, 0}, {61, 33, 0, 0, 0},
      {45, 33, 15, 0, 0}, {42, 42, 17, 0, 0}, {49, 35, 15, 0, 0}, {64, 38, 0, 0, 0},  {64, 52, 21, 0, 0},
      {45, 42, 15, 0, 0}, {52, 29, 16, 8, 4}};
  ASSERT_EQ(Config::data.size(), 17u);
  for (int level = 1; level <= LEVELS; ++level) {
    std::string_view layout = Config::data[std::size_t(level - 1)];
    ASSERT_EQ(layout.size(), 3400u) << level;
    EXPECT_EQ(layout.find_first_not_of("01"), std::string_view::npos) << level;
    for (int layer = 0; layer < MAX_LAYER; ++layer)
      EXPECT_EQ(anchorsOfLayer(layout, layer), expected[level - 1][layer]) << "level " << level << " layer " << layer;
  }
}

TEST(LayoutTable, AnchorsAtTheEdgesAndTheTopOfTheLastLayout) {
  struct Case {
    int level, layer, row, column;
  } cases[] = {
      {17, 4, 6, 14}, {17, 4, 6, 18}, {17, 4, 8, 14}, {17, 4, 8, 18}, // the only tiles of layer 4
      {14, 0, 18, 4}, {15, 0, 18, 14}, {16, 0, 18, 12}, {17, 0, 18, 0}, // row 18 covers rows 18 and 19
      {12, 0, 8, 32}, {13, 0, 6, 32}, {17, 0, 0, 32},                  // column 32 covers 32 and 33
      {12, 0, 8, 0},  {13, 0, 6, 0},  {1, 0, 4, 16},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Config::data[std::size_t(c.level - 1)][std::size_t(cellIndex(c.layer, c.row, c.column))], '1')
        << "level " << c.level << " (" << c.layer << ", " << c.row << ", " << c.column << ")";
}

} // namespace
} // namespace mahjong
