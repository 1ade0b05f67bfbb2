/*
 * Keeps the field's colours and ball ids in two lists of rows that grow and shrink together, and
 * finds the cell where a flying ball comes to rest. Positions are worked out from topY_ on demand,
 * so moving the field changes no stored cell. getStickPosition starts from the ball that
 * getHitPosition finds and picks a free cell around it, while ceilingCell settles a ball at the
 * top. These searches only name a cell; they store nothing.
 */
#include "ball_grid.hpp"

#include "config.hpp"

#include <algorithm>
#include <cmath>

namespace bubble {

using namespace Config;

namespace {

double distance(Point2 a, Point2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether the stick rule tries direction `i` for a ball moving at the signed angle `a`.
bool directionAllowed(int i, double a) {
  // At angle 0 directions 2 to 5 are tried; at -70 only 0, 2 and 4; at 70 only 1, 3 and 5.
  switch (i) {
  case 0: return a <= -60;
  case 1: return a >= 60;
  case 2: return a <= 0;
  case 3: return a >= 0;
  case 4: return a <= 60;
  default: return a >= -60;
  }
}

} // namespace

Point2 BallGrid::centre(Cell cell) const {
  // Odd rows start half a ball further right than even ones, which makes the hexagonal pattern.
  double x = (cell.r % 2 == 0 ? BALL_SIZE / 2 : BALL_SIZE) + BALL_SIZE * cell.c;
  return {x, topY_ + cell.r * ROW_SPACING + BALL_SIZE / 2};
}

// A cell outside the stored rows counts as free, so a ball can stick below the last row.
bool BallGrid::isOccupied(Cell cell) const {
  if (cell.r < 0 || cell.r >= rows() || cell.c < 0 || cell.c >= int(colours_[std::size_t(cell.r)].size()))
    return false;
  return colourAt(cell) != -1;
}

int BallGrid::ballAt(Cell cell) const {
  if (!isValid(cell) || cell.r >= int(ballGrid_.size())) return 0;
  return ballGrid_[std::size_t(cell.r)][std::size_t(cell.c)];
}

void BallGrid::reset(std::vector<std::vector<int>> colours) {
  colours_ = std::move(colours);
  ballGrid_.clear();
  for (int r = 0; r < rows(); ++r) ballGrid_.emplace_back(std::size_t(rowLength(r)), 0);
  // One past the bottom row, meaning that no row has been made.
  ballGeneratedRow_ = rows();
}

void BallGrid::ensureRow(int row) {
  while (rows() <= row) {
    colours_.emplace_back(std::size_t(rowLength(rows())), -1);
    // Takes its own size, as colours_ has already grown: with 4 rows before, both new rows get
    // rowLength(4).
    ballGrid_.emplace_back(std::size_t(rowLength(int(ballGrid_.size()))), 0);
  }
}

// Stops at the first row from the bottom that holds a ball; empty rows above it stay, so row
// numbers do not shift.
void BallGrid::removeEmptyBottomRows() {
  while (!colours_.empty() &&
         std::all_of(colours_.back().begin(), colours_.back().end(), [](int t) { return t == -1; })) {
    colours_.pop_back();
    ballGrid_.pop_back();
  }
}

// ---- the contact test ----

std::optional<Cell> BallGrid::getHitPosition(Point2 p) const {
  int n = rows();
  // Only three rows are searched: if the bracketed height is 3.4 row spacings, low is 2 and high
  // is 4. The lowest row comes first, and the first touching ball wins, not the nearest.
  int low = std::max(0, int(std::floor((p.y - topY_ - BALL_SIZE) / ROW_SPACING)) - 1);
  int high = low + 2;
  // A ball far below the field still tests the bottom row. In an empty grid low becomes -1, and
  // the r >= 0 check ends the loop.
  if (low >= n) low = n - 1;
  for (int r = high; r >= low && r >= 0; --r) {
    if (r >= n) continue;
    for (int c = 0; c < int(colours_[std::size_t(r)].size()); ++c)
      if (colours_[std::size_t(r)][std::size_t(c)] != -1 && distance(centre({c, r}), p) < BALL_HITSIZE)
        return Cell{c, r};
  }
  return std::nullopt;
}

std::optional<Cell> BallGrid::getStickPosition(Point2 p, double a) const {
  auto hit = getHitPosition(p);
  if (!hit) return std::nullopt;
  Point2 C = centre(*hit);
  struct Candidate {
    int direction;
    double distance;
  };
  std::vector<Candidate> sorted;
  for (int i = 0; i < 6; ++i) {
    if (!directionAllowed(i, a)) continue;
    Direction d = STICK_DIRECTIONS[i];
    Point2 at{C.x + (d.dy == 0 ? BALL_SIZE : BALL_SIZE / 2) * d.dx, C.y + ROW_SPACING * d.dy};
    Candidate cand{i, distance(at, p)};
    // Inserting before the first larger distance keeps the list nearest first, with ties in
    // direction order.
    auto pos = std::find_if(sorted.begin(), sorted.end(), [&](const Candidate& o) { return o.distance > cand.distance; });
    sorted.insert(pos, cand);
  }
  for (const Candidate& cand : sorted) {
    Cell cell = neighbourIn(*hit, STICK_DIRECTIONS[cand.direction]);
    if (isValid(cell) && !isOccupied(cell)) return cell;
  }
  // A ball touched with no free cell in the allowed directions gives the same empty result as no
  // contact.
  return std::nullopt;
}

// The rule names the cell under the ball or the one to its right; when both
// are taken (or the right one lies past the row's end) the ball must still
// stop here, or it would fly on above the field for ever.
std::optional<Cell> BallGrid::ceilingCell(Point2 p, std::optional<Cell> lastHit) const {
  Cell under{int(std::floor(p.x / BALL_SIZE)), 0};
  if (!isOccupied(under)) return under;
  Cell right{under.c + 1, 0};
  if (isValid(right) && !isOccupied(right)) return right;
  // Equal distances keep the earlier cell, and cells listed twice change nothing.
  auto nearestFree = [&](const std::vector<Cell>& cells) -> std::optional<Cell> {
    std::optional<Cell> best;
    for (Cell cell : cells)
      if (isValid(cell) && !isOccupied(cell) && (!best || distance(centre(cell), p) < distance(centre(*best), p)))
        best = cell;
    return best;
  };
  std::vector<Cell> topRow;
  for (int c = 0; c < rowLength(0); ++c) topRow.push_back({c, 0});
  if (auto free = nearestFree(topRow)) return free;
  // Tried only when the top row is full; after this come the free cells beside any ball.
  if (lastHit)
    if (auto free = nearestFree(neighbours(*lastHit))) return free;
  std::vector<Cell> besideAny;
  for (int r = 0; r < rows(); ++r)
    for (int c = 0; c < rowLength(r); ++c)
      if (isOccupied({c, r}))
        for (Cell n : neighbours({c, r})) besideAny.push_back(n);
  return nearestFree(besideAny);
}

} // namespace bubble
