/*
 * Settles what a newly attached ball brings about. A search through neighbours collects its colour
 * group; if that is big enough, it bursts and scores, and a second search from the highest row
 * touched finds the balls left without support, which fall. lastFullRow_ links the two, sparing
 * the second search the untouched rows above. Emptied bottom rows go last, so row numbers hold
 * throughout and the caller can test for an empty grid.
 */
#include "groups.hpp"

#include "config.hpp"

#include <algorithm>

namespace bubble {

using namespace Config;

Groups::Groups(BallGrid& grid, BallSet& balls, RunningScore& score, FieldEvents& events)
    : grid_(grid), balls_(balls), score_(score), events_(events) {}

std::vector<Cell> Groups::getGroupPoints(Cell start) const {
  int type = grid_.colourAt(start);
  int rows = grid_.rows();
  std::vector<Cell> group{start};
  // The list is also the queue and grows while it is walked, hence the index and the copied cell:
  // push_back may move the elements.
  for (std::size_t i = 0; i < group.size(); ++i) {
    Cell cell = group[i];
    for (Cell n : neighbours(cell)) {
      if (!isValid(n)) continue;
      if (n.r < cell.r && (cell.r == 0 || n.r < grid_.ballGeneratedRow())) continue;
      if (n.r > cell.r && cell.r == rows - 1) continue;
      if (n.r >= rows || grid_.colourAt(n) != type) continue;
      int id = grid_.ballAt(n);
      double y = id ? balls_.at(id).y : grid_.centre(n).y;
      // A ball centred at -15 or higher is wholly above the screen and does not join.
      if (y <= -BALL_SIZE / 2) continue;
      if (std::find(group.begin(), group.end(), n) == group.end()) group.push_back(n);
    }
  }
  return group;
}

bool Groups::checkDestroy(Cell cell, double now) {
  std::vector<Cell> group = getGroupPoints(cell);
  int n = int(group.size());
  if (n < GROUPSIZE) return false;
  // Five balls give 100 + 2 * 50 = 200.
  score_.add(SCORE_GROUP + (n - GROUPSIZE) * SCORE_EXTRABALL);
  int top = cell.r;
  for (Cell g : group) {
    if (int& id = grid_.ballSlot(g)) balls_.explode(id, now);
    grid_.colourAt(g) = -1;
    top = std::min(top, g.r);
  }
  // If row 4 was the last full one and the group reached up to row 3, row 2 is now the last.
  if (top <= lastFullRow_) lastFullRow_ = top - 1;
  checkDrop(now);
  grid_.removeEmptyBottomRows();
  events_.play(Sound::Group);
  return true;
}

void Groups::checkDrop(double now) {
  // Balls in row `first` count as held, because the row above is untouched or is the ceiling
  // itself.
  int first = lastFullRow_ + 1, n = grid_.rows();
  if (first >= n) return;
  std::vector<std::vector<char>> held;
  for (int r = first; r < n; ++r) held.emplace_back(grid_.colours()[std::size_t(r)].size(), 0);
  auto mark = [&](Cell c) -> char& { return held[std::size_t(c.r - first)][std::size_t(c.c)]; };
  std::vector<Cell> list;
  for (int c = 0; c < rowLength(first); ++c)
    if (grid_.isOccupied({c, first})) {
      list.push_back({c, first});
      mark({c, first}) = 1;
    }
  for (std::size_t i = 0; i < list.size(); ++i) {
    Cell cell = list[i];
    for (Cell nb : neighbours(cell)) {
      // Rows above `first` have no marks, and going there would index before the start of `held`.
      if (nb.r < cell.r && cell.r <= first) continue;
      if (nb.r > cell.r && cell.r == n - 1) continue;
      if (!isValid(nb) || !grid_.isOccupied(nb) || mark(nb)) continue;
      mark(nb) = 1;
      list.push_back(nb);
    }
  }
  int dropped = 0;
  for (int r = first; r < n; ++r)
    for (int c = 0; c < rowLength(r); ++c) {
      Cell cell{c, r};
      if (!grid_.isOccupied(cell) || mark(cell)) continue;
      int& id = grid_.ballSlot(cell);
      // A cell may have a colour but no ball record yet; one is made so that it can be seen
      // falling.
      if (!id) id = balls_.makeBall(grid_.colourAt(cell), Layer::Balls, grid_.centre(cell));
      balls_.drop(id, now);
      // The falling ball now belongs to the dropping list, and the cell must let go of its id.
      id = 0;
      grid_.colourAt(cell) = -1;
      ++dropped;
    }
  int multiplier = 1;
  if (dropped > 7) {
    events_.play(Sound::Gliss);
    multiplier = 2;
  }
  // Seven dropped balls bring 350, eight bring 800 with the doubling.
  if (dropped) score_.add(dropped * SCORE_DROP * multiplier);
}

} // namespace bubble
