// The board of a level: the tiles its layout makes, their kinds, their
// placement and depth order, and the free-tile rule on fixed boards.
#include "board.hpp"
#include "fixed_boards.hpp"

#include <gtest/gtest.h>

#include <map>

namespace mahjong {
namespace {

using testing::Anchor;
using testing::layoutOf;
using testing::tileAt;

std::map<int, int> kindCounts(const Board& board) {
  std::map<int, int> counts;
  for (const Tile* tile : board.placed()) ++counts[tile->kind];
  return counts;
}

// Even counts matter because tiles leave in pairs. On level 1, 90 tiles over 34 kinds are 68 for
// two of each and 22 more, so 11 kinds have four tiles and 23 have two.
TEST(Board, EachLevelMakesItsTilesInPairsOfOneKind) {
  struct Case {
    int level, tiles, kinds, each; // each kind twice, or every kind twice and some four times (each 0)
    Anchor dropped;                // the anchor an odd layout leaves empty, or {-1}
  } cases[] = {
      {3, 64, 32, 2, {-1, 0, 0}},    {1, 90, 34, 0, {-1, 0, 0}},    {15, 136, 34, 4, {2, 17, 19}},
      {12, 100, 34, 0, {2, 12, 23}}, {7, 126, 34, 0, {3, 16, 26}},  {8, 88, 34, 0, {2, 16, 20}},
      {9, 94, 34, 0, {2, 16, 20}},   {11, 92, 34, 0, {2, 14, 30}},  {13, 98, 34, 0, {2, 10, 30}},
      {17, 108, 34, 0, {4, 8, 18}},
  };
  for (const Case& c : cases) {
    // Seeded by the level, so each case draws the same board on every run.
    qf::SeededRandom random(std::uint64_t(c.level));
    Board board;
    board.build(c.level, random);
    EXPECT_EQ(int(board.placed().size()), c.tiles) << c.level;
    auto counts = kindCounts(board);
    EXPECT_EQ(int(counts.size()), c.kinds) << c.level;
    for (auto [kind, n] : counts) {
      if (c.each) EXPECT_EQ(n, c.each) << c.level << " kind " << kind;
      else EXPECT_TRUE(n == 2 || n == 4) << c.level << " kind " << kind;
    }
    if (c.dropped.layer >= 0) {
      // The layout has this anchor but the board leaves it empty, since an odd tile would have no
      // partner. For level 15 the cell is 2 x 680 + 17 x 34 + 19 = 1957.
      int pos = cellIndex(c.dropped.layer, c.dropped.row, c.dropped.column);
      EXPECT_EQ(Config::data[std::size_t(c.level - 1)][std::size_t(pos)], '1');
      EXPECT_EQ(board.occupancy()[std::size_t(pos)], 0) << c.level;
      EXPECT_FALSE(tileAt(board, c.dropped.layer, c.dropped.row, c.dropped.column)) << c.level;
    }
  }
}

// Far more anchors than any level has: every tile still gets a kind, each kind
// on an even number of tiles.
TEST(Board, ALayoutLargerThanTheLevelsGivesEveryTileAKindInPairs) {
  std::vector<Anchor> anchors;
  // Steps of two fill both layers edge to edge without overlap: 2 layers x 10 rows x 17 columns =
  // 340 tiles.
  for (int layer = 0; layer < 2; ++layer)
    for (int row = 0; row < MAX_HEIGHT; row += 2)
      for (int column = 0; column < MAX_WIDTH; column += 2) anchors.push_back({layer, row, column});
  ASSERT_EQ(anchors.size(), 340u);
  qf::SeededRandom random(3);
  Board board;
  board.build(layoutOf(anchors), random);
  EXPECT_EQ(board.placed().size(), anchors.size());
  for (auto [kind, n] : kindCounts(board)) {
    EXPECT_TRUE(kind >= 1 && kind <= KINDS) << kind;
    // 340 tiles do not divide evenly over the kinds, so the test asks for even counts and not for
    // equal ones.
    EXPECT_EQ(n % 2, 0) << "kind " << kind;
  }
}

TEST(Board, LevelTwelveKeepsTheNeighbourOfItsDroppedAnchor) {
  qf::SeededRandom random(1);
  Board board;
  board.build(12, random);
  EXPECT_TRUE(tileAt(board, 2, 11, 29));
  // The dropped anchor at column 23 would have covered columns 23 and 24, half of each of these
  // two tiles. With it gone, neither may find anything above.
  for (int column : {22, 24}) {
    Tile* tile = tileAt(board, 1, 12, column);
    ASSERT_TRUE(tile);
    EXPECT_FALSE(board.anchorAround(2, 12, column)) << "nothing lies on layer 1 row 12 column " << column;
  }
}

TEST(Board, TilesArePlacedLayerByLayerAlongTheDiagonalsAtTheirDrawnPlaces) {
  qf::SeededRandom random(5);
  Board board;
  board.build(17, random);
  const auto& tiles = board.placed();
  for (std::size_t i = 1; i < tiles.size(); ++i) {
    // Within a layer the diagonal, row + column, comes first and the row breaks ties: row 2 column
    // 4 goes before row 4 column 2. Layer, diagonal and row together fix the column, so the strict
    // comparison also shows that no two tiles share a place.
    auto order = [](const Tile* t) { return std::tuple(t->layer, t->row + t->column, t->row); };
    EXPECT_LT(order(tiles[i - 1]), order(tiles[i])) << i;
  }
  for (const Tile* tile : tiles) {
    EXPECT_EQ(tile->pos, cellIndex(tile->layer, tile->row, tile->column));
    EXPECT_EQ(tile->face, tile->kind);
    // Each layer up shifts a tile 4.5 left and 4.5 up, which gives the stack its depth. Layer 2,
    // row 4, column 10 is drawn at x = 75 + 220 - 9 = 286 and y = 115 + 113 - 9 = 219.
    EXPECT_DOUBLE_EQ(tile->x(), 75 + tile->column * 22 - 4.5 * tile->layer);
    EXPECT_DOUBLE_EQ(tile->y(), 115 + tile->row * 28.25 - 4.5 * tile->layer);
  }
}

// A tile is blocked by anything over one of its four cells, or by neighbours touching it on both
// the left and the right. A neighbour touches when its column is exactly 2 away and its row at
// most 1 away. In the half-tile overlap case, the upper tile at row 5 column 3 shares just one
// cell with the tile at row 4 column 2, and that is enough.
TEST(Board, TheFreeRuleOnFixedBoards) {
  struct Case {
    const char* what;
    std::vector<Anchor> anchors;
    Anchor tile;
    bool free;
  } cases[] = {
      {"held on both sides", {{0, 4, 0}, {0, 4, 2}, {0, 4, 4}}, {0, 4, 2}, false},
      {"neighbours a row up and a row down", {{0, 3, 0}, {0, 4, 2}, {0, 5, 4}}, {0, 4, 2}, false},
      {"neighbours two rows away do not hold", {{0, 2, 0}, {0, 4, 2}, {0, 6, 4}}, {0, 4, 2}, true},
      {"neighbours on one side only", {{0, 4, 0}, {0, 4, 2}, {0, 6, 0}}, {0, 4, 2}, true},
      {"a gap of a half tile is no neighbour", {{0, 4, 0}, {0, 4, 3}, {0, 4, 6}}, {0, 4, 3}, true},
      {"at the grid's left edge", {{0, 4, 0}, {0, 4, 2}}, {0, 4, 0}, true},
      {"at the grid's right edge", {{0, 4, 30}, {0, 4, 32}}, {0, 4, 32}, true},
      {"a tile on it", {{0, 4, 2}, {1, 4, 2}}, {0, 4, 2}, false},
      {"a tile above overlapping by a half tile", {{0, 4, 2}, {0, 5, 4}, {1, 5, 3}}, {0, 4, 2}, false},
      {"a tile two layers up", {{0, 4, 2}, {1, 4, 2}, {2, 4, 2}}, {0, 4, 2}, false},
      {"the top of a stack", {{0, 4, 2}, {1, 4, 2}, {2, 4, 2}}, {2, 4, 2}, true},
      {"neighbours on the layer below do not hold", {{0, 4, 0}, {0, 4, 4}, {1, 4, 2}}, {1, 4, 2}, true},
  };
  for (const Case& c : cases) {
    qf::SeededRandom random(1);
    Board board;
    board.build(layoutOf(c.anchors), random);
    Tile* tile = tileAt(board, c.tile.layer, c.tile.row, c.tile.column);
    ASSERT_TRUE(tile) << c.what;
    // `isFree` is asked first; `markFree` must give the same answer and also write it to the
    // tile's marker, which the next line reads.
    EXPECT_EQ(board.isFree(*tile), c.free) << c.what;
    EXPECT_EQ(board.markFree(*tile), c.free) << c.what;
    EXPECT_EQ(tile->marker, c.free ? Marker::Free : Marker::Blocked) << c.what;
  }
}

// A tile between two others, with nothing above, and a tile alone: the
// middle one is freed by either neighbour leaving, and reported once, when
// its marker turns.
TEST(Board, ARemovedNeighbourFreesATileAndTheMarkerFollows) {
  struct Freed : FreedListener {
    void freed(const Tile& tile) override { positions.push_back(tile.pos); }
    std::vector<int> positions;
  };
  // Takes away the left neighbour in one round and the right one in the other, each on a new
  // board.
  for (int gone : {0, 4}) {
    qf::SeededRandom random(2);
    Board board;
    board.build(layoutOf({{0, 4, 0}, {0, 4, 2}, {0, 4, 4}, {0, 12, 0}}), random);
    Tile* middle = tileAt(board, 0, 4, 2);
    // The two ends of the row and the lone tile are free; the middle one is held from both sides.
    EXPECT_EQ(board.evaluateAll(), 3);
    EXPECT_EQ(middle->marker, Marker::Blocked);
    board.take(*tileAt(board, 0, 4, gone));
    Freed freed;
    // Still three, but different ones: the removed end no longer counts and the middle tile now
    // does. The listener hears of the middle tile alone, as the other two were free before.
    EXPECT_EQ(board.evaluateAll(&freed), 3);
    EXPECT_EQ(freed.positions, std::vector<int>{middle->pos});
    EXPECT_EQ(middle->marker, Marker::Free);
    board.evaluateAll(&freed);
    EXPECT_EQ(freed.positions.size(), 1u) << "a tile already free is not freed again";
  }
}

TEST(Board, ATileTakenAndPutBackGoesToTheEndKeepingTheOthersInOrderAndOnlyOnce) {
  qf::SeededRandom random(3);
  Board board;
  board.build(1, random);
  // A copy, because taking and putting back change the board's own list.
  std::vector<Tile*> before = board.placed();
  Tile* taken = before[10];
  board.take(*taken);
  EXPECT_FALSE(board.onBoard(*taken));
  std::vector<Tile*> expected = before;
  expected.erase(expected.begin() + 10);
  EXPECT_EQ(board.placed(), expected);
  // A second take must leave the list alone and not remove some other tile in its place.
  board.take(*taken);
  EXPECT_EQ(board.placed(), expected) << "a tile off the board is taken no further";
  board.putBack(*taken);
  // The tile returns at the end and not at index 10, so the depth order checked above belongs to a
  // newly built board and is not restored by `putBack`.
  expected.push_back(taken);
  EXPECT_EQ(board.placed(), expected);
  EXPECT_TRUE(board.onBoard(*taken));
  // Adding it twice would leave one tile listed in two places.
  board.putBack(*taken);
  EXPECT_EQ(board.placed(), expected) << "a tile on the board is put back no further";
}

} // namespace
} // namespace mahjong
