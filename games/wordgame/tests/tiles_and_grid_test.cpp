/*
 * Checks the letter rack and the word-list layout, each through its public calls alone. The rack
 * tests share a fixture that seeds the random generator and deals "street" before each test, then
 * follow tiles through typing, backspacing, shuffling and dealing again. Since a deal shuffles,
 * they look up positions by letter instead of assuming them. The layout tests need no fixture:
 * they pass word lists to layoutGrid and compare column positions, row positions and word order
 * with figures worked out by hand.
 */
#include "grid_layout.hpp"
#include "tile_rack.hpp"

#include "qf/random.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace wordgame;

class TileRackTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Seeding must come before the deal, which draws on the generator; the other order would leave
    // the starting rack unseeded.
    qf::Random::seed(5);
    rack.deal("street");
  }
  void TearDown() override { qf::Random::setGlobal(nullptr); }
  std::string shown() const {
    std::string s;
    for (int i = 0; i < TileRack::TILES; ++i) s += rack.letter(i);
    return s;
  }
  // Scans upwards, so the result is in ascending order and its first entry is the lowest tile with
  // that letter. The tests rely on this.
  std::vector<int> tilesWith(char letter) const {
    std::vector<int> out;
    for (int i = 0; i < TileRack::TILES; ++i)
      if (rack.letter(i) == letter) out.push_back(i);
    return out;
  }
  TileRack rack;
};

TEST_F(TileRackTest, BackspaceFreesTheLowestTileInUseWithTheLastLetter) {
  std::vector<int> e = tilesWith('e');
  ASSERT_EQ(e.size(), 2u);
  // The higher "e" typed last still gives the lower one back first.
  ASSERT_TRUE(rack.type(e[0]));
  ASSERT_TRUE(rack.type(e[1]));
  EXPECT_EQ(rack.typed(), "ee");
  EXPECT_EQ(rack.backspace(), e[0]);
  EXPECT_EQ(rack.backspace(), e[1]);
  EXPECT_EQ(rack.backspace(), -1) << "nothing typed";

  // Typing from the highest tile down makes typing order the reverse of tile order, so a backspace
  // that favoured either one by accident would show up.
  for (int i = TileRack::TILES - 1; i >= 0; --i) ASSERT_TRUE(rack.type(i));
  EXPECT_FALSE(rack.type(0)) << "a tile in use types nothing";
  std::string typed = rack.typed();
  for (int n = 0; n < TileRack::TILES; ++n) {
    // Read before the backspace, which removes this letter from the typed text.
    char last = rack.typed().back();
    int freed = rack.backspace();
    ASSERT_GE(freed, 0);
    EXPECT_EQ(rack.letter(freed), last);
    // No lower tile may still be in use with the same letter, otherwise the freed one was not the
    // lowest.
    for (int lower = 0; lower < freed; ++lower) EXPECT_FALSE(!rack.isFree(lower) && rack.letter(lower) == last);
  }
  EXPECT_EQ(rack.typed(), "");
  for (int i = 0; i < TileRack::TILES; ++i) EXPECT_TRUE(rack.isFree(i));
}

TEST_F(TileRackTest, ShuffleMovesOnlyFreeTiles) {
  std::string before = shown();
  std::string sorted = before;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, "eerstt");
  rack.type(1);
  rack.type(4);
  for (int round = 0; round < 20; ++round) {
    rack.ScrambleList();
    EXPECT_EQ(rack.letter(1), before[1]);
    EXPECT_EQ(rack.letter(4), before[4]);
    std::string now = shown();
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, "eerstt");
  }
  // Tiles 1 and 4 are already in use, so these four fill the rack and the single backspace leaves
  // exactly one tile free.
  for (int i : {0, 2, 3, 5}) rack.type(i);
  rack.backspace();
  std::string oneFree = shown();
  rack.ScrambleList();
  EXPECT_EQ(shown(), oneFree) << "one free tile: nothing moves";
}

// Every deal shuffles all six tiles afresh: each letter lands on every tile
// over a run of deals, and the word's own order is the exception.
TEST_F(TileRackTest, EveryDealShufflesAllSixTiles) {
  // Indexed by letter, then tile: "c" seen on tile 4 sets landed[2][4].
  bool landed[6][6] = {};
  int inOrder = 0;
  for (int deal = 0; deal < 300; ++deal) {
    // Leaves a tile in use, so each deal also has to clear the typed text and free the rack.
    rack.type(2);
    rack.deal("abcdef");
    EXPECT_EQ(rack.typed(), "");
    std::string now = shown();
    inOrder += now == "abcdef";
    for (int tile = 0; tile < TileRack::TILES; ++tile) {
      EXPECT_TRUE(rack.isFree(tile));
      landed[now[std::size_t(tile)] - 'a'][tile] = true;
    }
    std::sort(now.begin(), now.end());
    ASSERT_EQ(now, "abcdef");
  }
  for (int letter = 0; letter < 6; ++letter)
    for (int tile = 0; tile < 6; ++tile) EXPECT_TRUE(landed[letter][tile]) << char('a' + letter) << " on " << tile;
  // Six distinct letters have 720 orders, so 300 even shuffles give the word's own order about 0.4
  // times on average; ten or more would mean the shuffle is biased or skipped.
  EXPECT_LT(inOrder, 10);
}

TEST_F(TileRackTest, KeysFindTheFirstFreeTileOfTheirLetter) {
  std::vector<int> t = tilesWith('t');
  EXPECT_EQ(rack.freeTileWith('t'), t[0]);
  rack.type(t[0]);
  EXPECT_EQ(rack.freeTileWith('t'), t[1]);
  rack.type(t[1]);
  EXPECT_EQ(rack.freeTileWith('t'), -1);
  EXPECT_EQ(rack.freeTileWith('q'), -1);
}

// Each pair is a count and a length, and words within a pair differ by letter: {{2, 3}, {1, 6}}
// gives "aaa", "bbb", "aaaaaa".
std::vector<std::string> wordsOfLengths(std::vector<std::pair<int, int>> countsAndLengths) {
  std::vector<std::string> words;
  for (auto [count, length] : countsAndLengths)
    for (int i = 0; i < count; ++i) words.push_back(std::string(std::size_t(length), char('a' + i)));
  return words;
}

TEST(GridLayoutTest, ColumnsOfNineRowsCentredOnTheBoard) {
  struct Case {
    const char* what;
    std::vector<std::string> words;
    double width;
    std::vector<double> columnX;
  };
  // The figures fit a column width of 24 * (longest word + 1): 96 for three letters, 144 for five,
  // 168 for six. In the first case the columns add up to 96 + 144 + 168 = 408, and the first x is
  // -408 / 2 + 5 = -199.
  const Case cases[] = {
      {"three full and partial columns", wordsOfLengths({{10, 3}, {5, 4}, {3, 5}, {2, 6}}), 408, {-199, -103, 41}},
      {"nine words fill one column", wordsOfLengths({{8, 3}, {1, 6}}), 168, {-79}},
      {"eighteen words fill two", wordsOfLengths({{9, 3}, {8, 4}, {1, 6}}), 96 + 168, {-127, -31}},
      {"a short list is one partial column", wordsOfLengths({{2, 3}, {1, 6}}), 168, {-79}},
  };
  for (const Case& c : cases) {
    GridLayout grid = layoutGrid(c.words);
    EXPECT_DOUBLE_EQ(grid.width, c.width) << c.what;
    ASSERT_EQ(grid.places.size(), c.words.size()) << c.what;
    std::vector<double> columns;
    // A place on the first row starts a new column, so its x stands for the whole column.
    for (const auto& place : grid.places)
      if (place.y == GridLayout::FIRST_ROW) columns.push_back(place.x);
    EXPECT_EQ(columns, c.columnX) << c.what;
    for (std::size_t i = 0; i < grid.places.size(); ++i)
      EXPECT_DOUBLE_EQ(grid.places[i].y, 20 + 41 * double(i % 9)) << c.what << " row of word " << i;
  }
}

TEST(GridLayoutTest, ShorterWordsComeFirstInListOrder) {
  GridLayout grid = layoutGrid({"street", "tee", "test", "set", "tree"});
  std::vector<std::size_t> order;
  for (const auto& place : grid.places) order.push_back(place.word);
  // Indices into the given list: "tee" and "set", then "test" and "tree", then "street". Words of
  // equal length keep their order, so the sort has to be stable.
  EXPECT_EQ(order, (std::vector<std::size_t>{1, 3, 2, 4, 0}));
}

} // namespace
