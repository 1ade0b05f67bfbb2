/*
 * Runs the tile board: deals it without groups, then plays falls and vanishes tick by tick. settle
 * drives a tick: it steps the tiles in arrDown and arrXiaoShi, and when one has landed or vanished
 * it lets downCards fill the holes and downSortOut remove the groups that result. Both put tiles
 * back into those lists, so a cascade spreads over many ticks. The lists point into cells_, which
 * is why fill empties them before dealing anew.
 */
#include "board.hpp"

#include <algorithm>
#include <charconv>

namespace slidematch {

Cards* Board::find(const std::string& key) {
  auto sep = key.find('_');
  if (sep == std::string::npos) return nullptr;
  int col = 0, row = 0;
  const char* begin = key.data();
  const char* end = begin + key.size();
  auto c = std::from_chars(begin, begin + sep, col);
  auto r = std::from_chars(begin + sep + 1, end, row);
  // Both numbers must use up their whole part of the key, so "3x_4" and "3_" give null.
  if (c.ptr != begin + sep || r.ptr != end || c.ec != std::errc() || r.ec != std::errc()) return nullptr;
  // Written as the board writes its keys, and nothing else.
  if (Cell{col, row}.key() != key) return nullptr;
  return at(col, row);
}

void Board::fill() {
  arrDown.clear();
  arrXiaoShi.clear();
  arrLock.clear();
  for (int col = -1; col < COLS; ++col)
    for (int row = -1; row < ROWS; ++row) {
      Cards& tile = cells_[index(col, row)];
      tile = Cards(col, row, Config::getInt(random_));
      // Every tile but the corner at (-1, -1) is listed, the ghost line included.
      if (col != -1 || row != -1) arrLock.push_back(&tile);
    }
  ++generation_;
  sortOutPasses_ = sortOut();
}

int Board::visibleCells(const Board& board, const Group& group) {
  return int(std::count_if(group.begin(), group.end(), [&](Cell c) { return board.at(c.col, c.row)->visible; }));
}

int Board::sortOut() {
  int passes = 0;
  // New colours can form new groups, so passes repeat until one finds nothing; a board without
  // groups returns 1.
  for (bool recoloured = true; recoloured;) {
    recoloured = false;
    ++passes;
    for (const Group& group : finder_.getClickAll(*this))
      if (visibleCells(*this, group) > 2) {
        // Big tiles keep their colour; only the plain ones around them change.
        for (Cell c : group)
          if (at(c)->cover == PLAIN) at(c)->setId(Config::getInt(random_));
        recoloured = true;
      }
  }
  return passes;
}

void Board::removeGroup(const Group& group) {
  for (Cell c : group) {
    Cards& tile = *at(c);
    goals_.addBox(tile);
    // Only listed tiles are turned into holes by stepVanishes, so a locked one keeps its place.
    if (!tile.isLock()) arrXiaoShi.push_back(&tile);
    tile.setXiaoShi(effects_);
    if (tile.cover != PLAIN && tile.isFirst) tile.clearCover();
  }
}

void Board::downSortOut() {
  for (const Group& group : finder_.getClickAll(*this))
    if (visibleCells(*this, group) > 2) removeGroup(group);
}

namespace {

bool restingBig(const Cards* t, int kind) { return t && t->type == RESTING && t->cover == kind; }
bool restingAnchor(const Cards* t, int kind) { return restingBig(t, kind) && t->isFirst; }
bool isHole(const Cards* t) { return t && t->type == HOLE; }

} // namespace

void Board::downCards() {
  // From the bottom row up, as each hole is filled from the rows above it.
  for (int row = ROWS - 1; row >= 0; --row)
    for (int col = 0; col < COLS; ++col) {
      Cards& hole = *at(col, row);
      if (hole.type != HOLE) continue;
      if (row == 0) {
        hole.setNew(Config::getInt(random_));
        arrDown.push_back(&hole);
        continue;
      }
      Cards* a = at(col, row - 1);
      if (a->isDown()) {
        hole.copyCards(*a);
        arrDown.push_back(&hole);
        continue;
      }
      Cards* aboveA = at(col, row - 2);
      // A big tile moves as a whole: a wide or square one needs holes under both its columns, a
      // tall one only under its own.
      Cards* mover = nullptr;
      if (restingAnchor(a, WIDE) && isHole(at(col + 1, row))) mover = a;
      else if (restingBig(a, TALL) && !a->isFirst && restingAnchor(aboveA, TALL)) mover = aboveA;
      else if (restingBig(a, SQUARE) && !a->isFirst && restingAnchor(aboveA, SQUARE) && isHole(at(col + 1, row)))
        mover = aboveA;
      if (mover) {
        mover->downCover(*this, arrDown);
        continue;
      }
      // A resting big tile over the hole lets the plain tile right above it
      // fall through it.
      bool lowerCell = (a->cover == TALL || a->cover == SQUARE) && a->type == RESTING && aboveA &&
                       aboveA->cover == a->cover && aboveA->coverArr == a->coverArr && !a->isFirst;
      Cards* b = lowerCell ? aboveA : a;
      if (b->type == RESTING && b->cover != PLAIN) {
        // Skips the big tile's height. Over a hole in row 5, a wide tile fills row 4 and the
        // source is row 3; a tall one fills rows 3 and 4 and the source is row 2.
        int sourceRow = row - (b->cover == WIDE ? 2 : 3);
        Cards* source = sourceRow >= 0 ? at(col, sourceRow) : nullptr;
        if (source && source->isDown()) {
          hole.copyCards(*source);
          arrDown.push_back(&hole);
        }
      }
    }
}

bool Board::stepFalls() {
  bool landed = false;
  std::erase_if(arrDown, [&](Cards* tile) {
    int v = ++tile->down_time;
    if (v >= 2 && v <= 5) {
      // The share of the way still to go: 0.8, 0.6, 0.4 and 0.2 on ticks 2 to 5. Tick 1 moves
      // nothing and tick 6 lands the tile exactly on its cell.
      double k = (6 - v) / 5.0;
      tile->x = tile->xx + k * (tile->move_xx - tile->xx);
      tile->y = tile->yy + k * (tile->move_yy - tile->yy);
      return false;
    }
    if (v != 6) return false;
    tile->down_time = 0;
    tile->type = RESTING;
    tile->x = tile->xx;
    tile->y = tile->yy;
    landed = true;
    return true;
  });
  return landed;
}

bool Board::stepVanishes() {
  bool ended = false;
  std::erase_if(arrXiaoShi, [&](Cards* tile) {
    if (++tile->vanish_time != 10) return false;
    tile->type = HOLE;
    tile->vanish_time = 0;
    effects_.removeSound();
    ended = true;
    return true;
  });
  return ended;
}

bool Board::settle() {
  // Both steps run before the test; joined in one condition, a landing would skip the vanishes for
  // that tick.
  bool landed = stepFalls();
  bool vanished = stepVanishes();
  if (!landed && !vanished) return false;
  downCards();
  downSortOut();
  return true;
}

} // namespace slidematch
