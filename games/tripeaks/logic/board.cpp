/*
 * Deals a level, decides which row cards can be pressed, supplies new stocks and back rows, and
 * moves cards tick by tick. Shuffled values from disorder go to the rows, the stock, the refill
 * stocks and the pool arrCont. The table owns the cards, while upCard, downCard and flyArr hold
 * bare pointers, so a destroyed card must leave those lists too. After a deal, an advance or a
 * change in the rows, getCanClick has to run again, because it reads the rows together with
 * addToOne.
 */
#include "board.hpp"

#include <algorithm>

namespace tripeaks {

std::vector<int> disorder(int n, const Uniform& uniform) {
  std::vector<int> left(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) left[std::size_t(i)] = i + 1;
  std::vector<int> out;
  out.reserve(left.size());
  while (!left.empty()) {
    // With four values left and a draw of 0.5, k is 2 and the third value goes. The clamp keeps k
    // valid should a draw reach 1.
    auto k = static_cast<std::size_t>(double(left.size()) * uniform());
    if (k >= left.size()) k = left.size() - 1;
    out.push_back(left[k]);
    left.erase(left.begin() + std::ptrdiff_t(k));
  }
  return out;
}

namespace {

int takeLast(std::vector<int>& values) {
  int v = values.back();
  values.pop_back();
  return v;
}

void moveAllFromEnd(std::vector<int>& from, std::vector<int>& to) {
  while (!from.empty()) to.push_back(takeLast(from));
}

} // namespace

Board::Board(const Layout& layout, Uniform uniform) : layout_(layout), uniform_(std::move(uniform)) {}

Point Board::slotPosition(int row, int slot, bool marker) const {
  const Point& m = layout_.slots[std::size_t(slot)];
  // Midway places read slot + 1, so slot 9 is valid only on markers. Marker x values of 100 and
  // 161 give 130.5, kept as 130.
  double x = marker ? m.x : (m.x + layout_.slots[std::size_t(slot + 1)].x) / 2;
  // Targets hold whole pixels: a midway point is cut toward zero.
  return {double(std::int32_t(x)), double(std::int32_t(m.y - ROW_PITCH * row))};
}

Card* Board::stockCard(int value) {
  Card* card = table.addAbove();
  card->setIdType(value, false);
  card->isOk = true;
  card->placeAt(layout_.stock.x, layout_.stock.y);
  stock().push_back(card);
  return card;
}

void Board::backRow(int row, std::initializer_list<int> slots, bool marker) {
  for (int slot : slots) {
    Card* card = table.addBelow();
    card->setIdType(takeLast(arrCont), false);
    Point at = slotPosition(row, slot, marker);
    card->placeAt(at.x, at.y);
    upCard[std::size_t(row)][std::size_t(slot)] = card;
  }
}

void Board::deal(std::int32_t level) {
  numPai = level;
  table.clear();
  for (auto& pile : downCard) pile.clear();
  for (auto& row : upCard) row.fill(nullptr);
  arrCont.clear();
  flyArr.clear();
  downInt = 0;
  addToOne = true;
  isCont = 0;
  isAdd = false;

  std::vector<int> deck = disorder(52, uniform_);
  struct FaceUpRow {
    int row;
    bool marker;
    bool (*holds)(int slot);
  };
  static constexpr FaceUpRow faceUp[] = {
      {3, false, [](int s) { return s % 3 == 1; }},
      {2, true, [](int s) { return s % 3 != 0; }},
      {1, false, [](int s) { return s < 9; }},
      {0, true, [](int) { return true; }},
  };
  // The 28 face-up cards get times 5 to 32 and land one per tick. Rows are dealt from row 3 to row
  // 0 with addAbove, so front cards lie over the ones behind.
  std::int32_t flight = 5;
  for (const FaceUpRow& r : faceUp)
    for (int slot = 0; slot < SLOTS; ++slot) {
      if (!r.holds(slot)) continue;
      Card* card = table.addAbove();
      card->setIdType(takeLast(deck), true);
      card->placeAt(layout_.stock.x, layout_.stock.y);
      Point target = slotPosition(r.row, slot, r.marker);
      card->xx = std::int32_t(target.x);
      card->yy = std::int32_t(target.y);
      card->time = flight++;
      flyArr.push_back(card);
      upCard[std::size_t(r.row)][std::size_t(slot)] = card;
    }

  Card* joker = table.addBelow();
  joker->placeAt(layout_.joker.x, layout_.joker.y);
  // Must precede setId, which refreshes the face only for an open card.
  joker->isOpen = true;
  joker->setId(0);
  joker->isOk = true;
  jokerPile().push_back(joker);

  Card* first = table.addBelow();
  first->placeAt(layout_.waste.x, layout_.waste.y);
  first->setIdType(takeLast(deck), true);
  waste().push_back(first);

  // Level 1 wants 25 stock cards, but 52 - 28 - 1 leaves 23, so a shortfall of 2 waits until the
  // refill decks have filled the pool.
  const std::int32_t stockSize = std::max<std::int32_t>(0, START_NUM - level);
  std::int32_t shortfall = stockSize;
  for (; shortfall > 0 && !deck.empty(); --shortfall) stockCard(takeLast(deck));
  moveAllFromEnd(deck, arrCont);

  diPai.clear();
  // At level 1 the one deck gives a refill stock of 25 and 27 values for the pool. The level must
  // be at least 1, or the pool has too few values for the back rows.
  for (std::int32_t i = 0; i < numPai; ++i) {
    std::vector<int> refillDeck = disorder(52, uniform_);
    std::vector<int>& refillStock = diPai.emplace_back();
    for (std::int32_t k = 0; k < stockSize && !refillDeck.empty(); ++k) refillStock.push_back(takeLast(refillDeck));
    moveAllFromEnd(refillDeck, arrCont);
  }
  for (; shortfall > 0 && !arrCont.empty(); --shortfall) stockCard(takeLast(arrCont));

  // These two rows take 15 values from the pool; level 1 has 25 here and keeps 10.
  backRow(4, {1, 2, 4, 5, 7, 8}, true);
  backRow(5, {0, 1, 2, 3, 4, 5, 6, 7, 8}, false);
}

std::vector<Card*> Board::getCanClick() {
  std::vector<Card*> open;
  for (Card* card : upCard[0])
    if (card) open.push_back(card);
  auto empty = [this](int r, int c) { return c < 0 || c >= SLOTS || !upCard[std::size_t(r)][std::size_t(c)]; };
  bool p = addToOne;
  for (int r = 1; r < ROWS; ++r) {
    for (int c = 0; c < SLOTS; ++c) {
      Card* card = upCard[std::size_t(r)][std::size_t(c)];
      if (!card) continue;
      card->isOk = false;
      // A midway row is covered by slots c and c + 1 in front of it, a marker row by c and c - 1,
      // and a slot beyond the edge counts as empty. p alternates from addToOne, which is true when
      // row 1 is midway.
      bool uncovered = p ? empty(r - 1, c) && empty(r - 1, c + 1) : empty(r - 1, c) && empty(r - 1, c - 1);
      if (uncovered) open.push_back(card);
    }
    p = !p;
  }
  for (Card* card : open) {
    card->openCard();
    card->isOk = true;
  }
  return open;
}

bool Board::refill() {
  if (!stock().empty() || diPai.empty()) return false;
  std::vector<int> values = std::move(diPai.back());
  diPai.pop_back();
  std::int32_t flight = 5;
  while (!values.empty()) {
    Card* card = stockCard(takeLast(values));
    card->placeAt(REFILL_FROM.x, REFILL_FROM.y);
    card->xx = std::int32_t(layout_.stock.x);
    card->yy = std::int32_t(layout_.stock.y);
    card->time = flight;
    flight += 2;
    flyArr.push_back(card);
  }
  return true;
}

void Board::advance() {
  // The front row must be empty: its pointers come round to the back and are overwritten.
  std::rotate(upCard.begin(), upCard.begin() + 1, upCard.end());
  upCard[ROWS - 1].fill(nullptr);
  // The new back row takes the shape the parity after the advance gives row 5.
  struct Shape {
    std::vector<int> slots;
    bool marker;
    std::int32_t nextCont;
    bool nextAdd;
    std::size_t nextNeeds;
  };
  static const Shape sixThenThree{{1, 2, 4, 5, 7, 8}, true, 1, false, 3};
  static const Shape sixThenNine{{1, 2, 4, 5, 7, 8}, true, 2, true, 9};
  static const Shape three{{1, 4, 7}, false, 0, true, 6};
  static const Shape nine{{0, 1, 2, 3, 4, 5, 6, 7, 8}, false, 0, false, 6};
  // After a deal the new back rows hold six, three, six and nine cards and then repeat; isCont and
  // isAdd keep the place in that cycle.
  const Shape& shape = isCont == 1 ? three : isCont == 2 ? nine : isAdd ? sixThenNine : sixThenThree;
  for (int slot : shape.slots) {
    if (arrCont.empty()) break;
    Card* card = table.addBelow();
    card->setIdType(takeLast(arrCont), false);
    // Placed one pitch behind row 5 although stored there, because the slide then carries it
    // forward 5 times 12 pixels.
    Point at = slotPosition(ROWS, slot, shape.marker);
    card->placeAt(at.x, at.y);
    upCard[ROWS - 1][std::size_t(slot)] = card;
  }
  isCont = shape.nextCont;
  isAdd = shape.nextAdd;
  // Drops a remainder too small for a whole next row. Level 1 starts with 10: six leave 4, enough
  // for three; three leave 1, which is cleared.
  if (arrCont.size() < shape.nextNeeds) arrCont.clear();
  downInt = SLIDE_TICKS;
  addToOne = !addToOne;
}

bool Board::stepFlights() {
  for (auto it = flyArr.begin(); it != flyArr.end();) {
    Card* card = *it;
    --card->time;
    const double tx = card->xx, ty = card->yy;
    // Each step shrinks the remaining distance: 90 across goes to 75, 50, 25 and 0. At higher
    // times the card waits where it is.
    switch (card->time) {
    case 3:
      card->x = tx + (card->x - tx) * 5 / 6;
      card->y = ty + (card->y - ty) * 2 / 5;
      break;
    case 2:
      card->x = tx + (card->x - tx) * 2 / 3;
      card->y = ty + (card->y - ty) * 2 / 3;
      break;
    case 1:
      card->x = tx + (card->x - tx) / 2;
      card->y = ty + (card->y - ty) / 2;
      break;
    case 0:
      card->placeAt(tx, ty);
      it = flyArr.erase(it);
      continue;
    default: break;
    }
    ++it;
  }
  return !flyArr.empty();
}

bool Board::stepSlide() {
  if (downInt <= 0) return false;
  --downInt;
  for (auto& row : upCard)
    for (Card* card : row)
      if (card) card->y += ROW_PITCH / SLIDE_TICKS;
  return true;
}

bool Board::rowEmpty(int r) const {
  const Row& row = upCard[std::size_t(r)];
  return std::all_of(row.begin(), row.end(), [](const Card* c) { return !c; });
}

bool Board::rowsEmpty() const {
  for (int r = 0; r < ROWS; ++r)
    if (!rowEmpty(r)) return false;
  return true;
}

// A null card would match an empty slot, so callers must pass a real one. row and slot keep their
// values when nothing is found.
bool Board::findInRows(const Card* card, int& row, int& slot) const {
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < SLOTS; ++c)
      if (upCard[std::size_t(r)][std::size_t(c)] == card) {
        row = r;
        slot = c;
        return true;
      }
  return false;
}

void Board::pushWaste(Card* card) {
  waste().push_back(card);
  // The card beneath the top is kept so that an undo still leaves a waste top; older ones are
  // destroyed.
  if (waste().size() > 2) {
    table.remove(waste().front());
    waste().erase(waste().begin());
  }
}

} // namespace tripeaks
