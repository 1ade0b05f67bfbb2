/*
 * Carries out the state changes of a cell's tile: placing, locking, taking over another cell's
 * content, vanishing, and joining cells into a big tile. Content moves while the Cards objects
 * stay put, so a fall is a copy into the lower cell whose picture starts at the upper one. Colour
 * and lock are written through setId and setLock, which also drop the highlight and the label. The
 * cells of a big tile share one partner list, which setCover builds and downCover and clearCover
 * use to empty the partners together with the anchor.
 */
#include "cards.hpp"

#include "board.hpp"

#include <array>

namespace slidematch {

Cards::Cards(int col, int row, int colour) : ii(col), jj(row) {
  setId(colour);
  setXY();
  setLock(false);
}

void Cards::setId(int colour) {
  id_ = colour;
  highlightFrame = EMPTY;
}

// The label goes in both directions, but only locking zeroes the two counts. Callers that want a
// count therefore write it after this call, as setTimeLock and copyCards do.
void Cards::setLock(bool on) {
  isLock_ = on;
  if (on) timeLock = _timeLock = 0;
  txt.clear();
}

void Cards::setXY() {
  x = xx = PITCH * ii;
  y = yy = PITCH * jj;
  highlightFrame = EMPTY;
}

void Cards::setX() { x = PITCH * ii; }
void Cards::setY() { y = PITCH * jj; }

bool Cards::setIsLock() {
  if (isLock_ || type != RESTING || cover != PLAIN) return false;
  setLock(true);
  return true;
}

bool Cards::setTimeLock(int seconds) {
  if (isLock_ || type != RESTING || cover != PLAIN) return false;
  setLock(false);
  // At 30 ticks a second the default 20 seconds give 600 ticks. The label stays empty until a
  // countdown step writes it.
  timeLock = _timeLock = seconds * 30;
  return true;
}

// Everything is read from the source before it is emptied, so the order of the two halves matters.
// The source ends as an unlocked hole, and this tile's picture starts at the source's place while
// xx and yy keep its home.
void Cards::copyCards(Cards& source) {
  type = FALLING;
  setId(source.id());
  setLock(source.isLock());
  timeLock = source.timeLock;
  _timeLock = source._timeLock;
  source.txt.clear();
  source.timeLock = source._timeLock = 0;
  source.setLock(false);
  source.setId(EMPTY);
  source.type = HOLE;
  source.down_time = 1;
  x = move_xx = source.x;
  y = move_yy = source.y;
}

void Cards::setNew(int colour) {
  type = FALLING;
  setId(colour);
  setXY();
  // The picture starts one pitch above the home: a new tile for row 0 begins at y = -59.
  y = PITCH * jj - PITCH;
  move_xx = x;
  move_yy = y;
}

// A full lock costs one removal: the tile only loses the lock and keeps its colour. A running
// time-lock gives no such protection; it is dropped and the tile vanishes in the same call.
void Cards::setXiaoShi(VanishSink& effects) {
  if (timeLock > 0) {
    timeLock = _timeLock = 0;
    txt.clear();
  }
  if (isLock_) {
    setLock(false);
    return;
  }
  // The effect needs the colour, so it starts before setId empties the tile.
  effects.vanishAt(x, y, id_);
  setId(EMPTY);
  vanish_time = 0;
  type = VANISHING;
}

void Cards::stretch(int kind) {
  scaleX = kind == WIDE || kind == SQUARE ? 2 : 1;
  scaleY = kind == TALL || kind == SQUARE ? 2 : 1;
}

namespace {

struct Offset {
  int dc, dr;
};

// The partner cells of each kind, in the order of the partner list.
std::vector<Offset> partnersOf(int kind) {
  switch (kind) {
  case WIDE: return {{1, 0}};
  case TALL: return {{0, 1}};
  default: return {{1, 0}, {0, 1}, {1, 1}};
  }
}

// The cells around a big tile, whose colours it must not take.
std::vector<Offset> aroundOf(int kind) {
  switch (kind) {
  case WIDE: return {{-1, 0}, {2, 0}, {0, -1}, {1, -1}, {0, 1}, {1, 1}};
  case TALL: return {{-1, 0}, {-1, 1}, {1, 0}, {1, 1}, {0, -1}, {0, 2}};
  default: return {{-1, 0}, {-1, 1}, {2, 0}, {2, 1}, {0, -1}, {1, -1}, {0, 2}, {1, 2}};
  }
}

} // namespace

// Counts each colour in the surrounding cells and shuffles the table, so that equally rare colours
// are picked at random. With counts of 2, 1, 1, 1, 1, 1, 1 around a square tile the first pass
// finds no absent colour, and the second takes one of the six that occur once.
int Cards::chooseColour(int kind, Board& board, qf::RandomSource& random) const {
  struct Row {
    int count, colour;
  };
  std::vector<Row> table;
  for (int colour = 1; colour <= Config::num; ++colour) table.push_back({0, colour});
  for (Offset o : aroundOf(kind))
    if (const Cards* around = board.at(ii + o.dc, jj + o.dr); around && around->id() < EMPTY)
      ++table[std::size_t(around->id() - 1)].count;
  table = Config::disorder(table, random);
  // Six cells around a wide or tall tile always leave a colour out; eight
  // around a square one leave one out or have one once.
  for (int wanted : {0, 1})
    for (const Row& row : table)
      if (row.count == wanted && (wanted == 0 || kind == SQUARE)) return row.colour;
  return id_;
}

// Called on the anchor, the top left cell. An unforced placement tests all its cells before the
// first write, so a refusal changes nothing. A forced one skips the tests and does not read
// random, which may then be null, but its partner cells must exist.
bool Cards::setCover(int kind, Board& board, int forced, qf::RandomSource* random) {
  if (!forced && (type != RESTING || cover != PLAIN)) return false;
  std::vector<Cards*> partners;
  for (Offset o : partnersOf(kind)) {
    Cards* partner = board.at(ii + o.dc, jj + o.dr);
    if (!forced && (!partner || partner->type != RESTING || partner->cover != PLAIN)) return false;
    partners.push_back(partner);
  }
  coverArr = std::make_shared<std::vector<Cards*>>();
  stretch(kind);
  isFirst = true;
  cover = kind;
  setLock(false);
  timeLock = _timeLock = 0;
  if (!forced) setId(chooseColour(kind, board, *random));
  for (Cards* partner : partners) {
    partner->setLock(false);
    partner->timeLock = partner->_timeLock = 0;
    partner->setId(id_);
    partner->isFirst = false;
    partner->cover = kind;
    partner->visible = false;
    coverArr->push_back(partner);
    partner->coverArr = coverArr;
  }
  return true;
}

void Cards::becomeHole() {
  cover = PLAIN;
  visible = true;
  setId(EMPTY);
  txt.clear();
  down_time = 1;
  // A cell whose vanish has begun goes on vanishing: the end of its vanish
  // makes it a hole, so that gravity cannot fill it while it vanishes.
  if (type != VANISHING) type = HOLE;
}

// The list holds the partners without the anchor, so the anchor is the tile to call this on. The
// list itself stays behind; cover tells whether a big tile still stands here.
void Cards::clearCover() {
  scaleX = scaleY = 1;
  if (cover != PLAIN) {
    becomeHole();
    if (coverArr)
      for (Cards* partner : *coverArr) partner->becomeHole();
  }
  cover = PLAIN;
}

// The old cells are emptied before the new tile is built one row down, because the two overlap:
// the lower cell of a tall tile becomes the new anchor, and emptying it later would wipe the moved
// tile. This tile's own colour goes last, since the new anchor copies it.
void Cards::downCover(Board& board, std::vector<Cards*>& fallList) {
  int kind = cover;
  scaleX = scaleY = 1;
  cover = PLAIN;
  type = HOLE;
  txt.clear();
  down_time = 1;
  for (Cards* partner : *coverArr) {
    partner->cover = PLAIN;
    partner->visible = true;
    partner->setId(EMPTY);
    partner->type = HOLE;
    partner->txt.clear();
    partner->down_time = 1;
  }
  Cards* anchor = board.at(ii, jj + 1);
  anchor->setId(id_);
  anchor->setCover(kind, board, 1, nullptr);
  anchor->move_xx = anchor->x;
  anchor->move_yy = anchor->y;
  anchor->x = x;
  anchor->y = y;
  anchor->type = FALLING;
  fallList.push_back(anchor);
  setId(EMPTY);
  for (Cards* partner : *anchor->coverArr) {
    partner->type = FALLING;
    fallList.push_back(partner);
  }
}

} // namespace slidematch
