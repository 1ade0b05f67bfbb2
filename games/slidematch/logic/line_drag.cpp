/*
 * Turns pointer positions into a cyclic shift of one column or row. downEvent remembers the tile,
 * the first moveEvent picks the direction and grabs the line with a copy of its colours, and turn
 * rebuilds the line from that copy at each move. upEvent keeps the turned line and removes its
 * groups, or writes the copy back. downMc and arrMemoryQueue must last as long as arrMove is
 * filled, since turn and upEvent read them.
 */
#include "line_drag.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace slidematch {

void LineDrag::downEvent(Cards* target, double px, double py) {
  if (!target) return;
  downMc = target;
  target->mx = int(px);
  target->my = int(py);
  isDown = 1;
  if (!target->isDrag()) endPress();
}

void LineDrag::endPress() {
  downMc = nullptr;
  isDown = 0;
}

void LineDrag::moveEvent(double px, double py) {
  if (!downMc || isDown == 0) return;
  if (isDown == 1) {
    double a = std::atan2(py - downMc->my, px - downMc->mx) * 180 / std::numbers::pi;
    // Y grows downwards, so 90 degrees points down. What counts afterwards is column (1, 2) or row
    // (3, 4): 10 right and 3 down gives about 17 degrees and a row, 3 right and 10 down about 73
    // and a column.
    path = -135 < a && a < -45 ? 1 : a < 45 ? 4 : a < 135 ? 2 : 3;
    arrMemoryQueue.emplace();
    for (int i = 0; i < COLS; ++i) {
      Cards* tile = columnDragged() ? board_.at(downMc->ii, i) : board_.at(i, downMc->jj);
      // One tile that cannot be dragged refuses the whole line, so those already marked go back to
      // resting.
      if (!tile->isDrag()) {
        for (Cards* marked : arrMove) marked->type = RESTING;
        arrMove.clear();
        arrMemoryQueue.reset();
        endPress();
        return;
      }
      tile->type = DRAGGED;
      arrMemoryQueue->push_back({tile->id(), tile});
      arrMove.push_back(tile);
    }
  }
  turn(px, py);
}

Cards* LineDrag::ghost() { return columnDragged() ? board_.at(downMc->ii, -1) : board_.at(-1, downMc->jj); }

void LineDrag::turn(double px, double py) {
  bool column = columnDragged();
  int d = int(column ? py - downMc->my : px - downMc->mx);
  // Splits the way into whole cells and a rest of -30 to 30. 100 pixels give k = 1 and r = 41,
  // which becomes k = 2 and r = -18.
  int k = d / PITCH, r = d % PITCH;
  if (r > 30) {
    ++k;
    r -= PITCH;
  } else if (r < -30) {
    --k;
    r += PITCH;
  }
  const auto& queue = *arrMemoryQueue;
  for (int i = 0; i < COLS; ++i) {
    // The slot whose content now shows in slot i. Adding COLS keeps it in 0 to 7 for negative
    // values too: i = 0 and k = 2 give 6.
    int s = ((i - k) % COLS + COLS) % COLS;
    Cards* tile = arrMove[std::size_t(i)];
    tile->setId(queue[std::size_t(s)].first);
    // timeLock is the turned count, while _timeLock stays with the cell; reading the latter keeps
    // earlier turns from adding up.
    tile->timeLock = queue[std::size_t(s)].second->_timeLock;
    tile->txt = Cards::countLabel(tile->timeLock);
    if (column) {
      tile->y = PITCH * i + r;
      tile->setX();
    } else {
      tile->x = PITCH * i + r;
      tile->setY();
    }
  }
  Cards* g = ghost();
  column ? g->setX() : g->setY();
  // A negative rest shows the first tile's colour past the far end, at 454 for r = -18; otherwise
  // the last tile's colour shows before the start.
  double along = r < 0 ? PITCH * COLS + r : r - PITCH;
  g->setId((r < 0 ? arrMove.front() : arrMove.back())->id());
  (column ? g->y : g->x) = along;
  ++isDown;

  auto groups = board_.finder().getClickAll(board_, true);
  clearHighlights();
  for (const Group& group : qualifying(groups))
    for (Cell c : group) {
      Cards* tile = board_.at(c);
      tile->setVanish();
      arrVanish.push_back(tile);
    }
}

void LineDrag::clearHighlights() {
  // Writing the same colour again is what removes the highlight.
  for (Cards* tile : arrVanish) tile->setId(tile->id());
  arrVanish.clear();
}

std::vector<Group> LineDrag::qualifying(const std::vector<Group>& groups) const {
  std::vector<Group> out;
  for (const Group& group : groups) {
    bool holdsLine = std::any_of(group.begin(), group.end(), [&](Cell c) {
      return std::find(arrMove.begin(), arrMove.end(), board_.at(c.col, c.row)) != arrMove.end();
    });
    if (holdsLine && Board::visibleCells(board_, group) > 2) out.push_back(group);
  }
  return out;
}

void LineDrag::upEvent() {
  if (!downMc) return;
  auto groups = board_.finder().getClickAll(board_, true);
  clearHighlights();
  auto standing = qualifying(groups);
  if (lineGrabbed()) {
    for (Cards* tile : arrMove) {
      tile->type = RESTING;
      tile->setXY();
    }
    Cards* g = ghost();
    g->type = RESTING;
    g->setXY();
  }
  if (!standing.empty()) {
    // The move stands, so the turned counts become the cells' own before the groups are removed.
    for (Cards* tile : arrMove) tile->_timeLock = tile->timeLock;
    for (const Group& group : standing) board_.removeGroup(group);
  } else if (lineGrabbed()) {
    for (std::size_t i = 0; i < arrMove.size(); ++i) {
      Cards* tile = arrMove[i];
      tile->setId((*arrMemoryQueue)[i].first);
      tile->timeLock = tile->_timeLock;
      tile->txt = Cards::countLabel(tile->timeLock);
    }
  }
  arrMove.clear();
  arrMemoryQueue.reset();
  endPress();
  board_.downCards();
}

} // namespace slidematch
