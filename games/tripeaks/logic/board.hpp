#pragma once
// The tri-peaks board: six rows of ten slots in front of one another, the
// joker pile, the stock and the waste, the pool of card values that new back
// rows and stocks come from, the refill stocks, and the two animations the
// board runs by rule (cards flying to their places, rows sliding forward).
// It deals a level, tells which row cards are open, refills the stock and
// advances the rows; the play on it is PeaksGame's.
#include "card_table.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tripeaks {

struct Point {
  double x = 0, y = 0;
};

// Where the artwork puts the ten slot markers and the three pile markers,
// in card-table coordinates.
struct Layout {
  std::array<Point, 10> slots;
  Point joker, stock, waste;
};

// Uniform in [0, 1).
using Uniform = std::function<double()>;

// The values 1 to n in random order: each draw takes the element at
// int(length * r) out of what is left.
std::vector<int> disorder(int n, const Uniform& uniform);

class Board {
public:
  static constexpr std::int32_t START_NUM = 26; // the stock of a deal, less the level
  static constexpr int ROWS = 6, SLOTS = 10;
  static constexpr std::int32_t ROW_PITCH = 60; // ww1
  static constexpr std::int32_t SLIDE_TICKS = 5;
  // Where a refill stock comes flying in from.
  static constexpr Point REFILL_FROM{300, -300};

  enum Pile { JOKER = 0, STOCK = 1, WASTE = 2 };
  using Row = std::array<Card*, SLOTS>;

  Board(const Layout& layout, Uniform uniform);

  // The deal of a level, up to the open scan; the table is emptied first.
  void deal(std::int32_t level);
  // Makes exactly the open row cards clickable, shows their faces, and
  // returns them front row first.
  std::vector<Card*> getCanClick();
  // Takes the last refill stock when the stock is empty; whether it did.
  bool refill();
  // The front row, empty, goes; the rows move up and a new back row comes
  // from the pool; the slide starts.
  void advance();
  // One tick of the flights; whether any card is still flying.
  bool stepFlights();
  // One tick of the row slide, when one runs; whether it did.
  bool stepSlide();

  bool rowsEmpty() const;
  bool rowEmpty(int r) const;
  // The row and slot of a row card; false when it lies in no row.
  bool findInRows(const Card* card, int& row, int& slot) const;
  Point slotPosition(int row, int slot, bool markerRow) const;
  // Whether row r is a marker row (its cards stand on the markers).
  bool markerRow(int r) const { return (r % 2 == 0) == addToOne; }

  const Layout& layout() const { return layout_; }
  CardTable table;
  std::array<Row, ROWS> upCard{};
  std::array<std::vector<Card*>, 3> downCard;
  std::vector<int> arrCont;            // the pool, taken from its end
  std::vector<std::vector<int>> diPai; // the refill stocks, last first
  std::int32_t numPai = 0;
  std::vector<Card*> flyArr;
  std::int32_t downInt = 0;
  std::int32_t isCont = 0;
  bool isAdd = false;
  bool addToOne = true;

  std::vector<Card*>& stock() { return downCard[STOCK]; }
  std::vector<Card*>& waste() { return downCard[WASTE]; }
  std::vector<Card*>& jokerPile() { return downCard[JOKER]; }
  const Card* wasteTop() const { return downCard[WASTE].empty() ? nullptr : downCard[WASTE].back(); }
  // Puts a card on the waste, which keeps only its two top cards.
  void pushWaste(Card* card);

private:
  Card* stockCard(int value);
  void backRow(int row, std::initializer_list<int> slots, bool marker);

  Layout layout_;
  Uniform uniform_;
};

} // namespace tripeaks
