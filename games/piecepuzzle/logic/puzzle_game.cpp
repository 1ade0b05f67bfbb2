/*
 * Runs one game from clicks and timer ticks and reports through events_. A placement colours its
 * cells, scores, disables them, checks the boards and then deals; a timeout or a discard goes
 * through loseLife, which deals again or ends the game. start must come first, since it supplies
 * the generator that deal uses. A full board stays in a clearing state until the caller ends it
 * with finishClearing.
 */
#include "puzzle_game.hpp"

#include "speed_levels.hpp"

#include <stdexcept>

namespace piecepuzzle {
namespace {

// Turns 1-based positions into 0 to 63: board 2, row 1, column 1 gives 16.
std::size_t indexOf(CellRef ref) {
  return std::size_t(((ref.board - 1) * SIDE + ref.row - 1) * SIDE + ref.column - 1);
}

} // namespace

void PuzzleGame::start(std::unique_ptr<IRandGenerator> gen) {
  gen_ = std::move(gen);
  cells_ = {};
  dealer_ = Dealer{};
  fill_ = 1;
  speed_ = START_SPEED;
  level_ = 1;
  lives_ = START_LIVES;
  totalScore_ = totalBonuses_ = 0;
  started_ = true;
  over_ = left_ = held_ = false;
  deal();
  setAllEnabled(true);
}

bool PuzzleGame::exists(CellRef ref) const {
  return ref.board >= 1 && ref.board <= BOARDS && ref.row >= 1 && ref.row <= SIDE && ref.column >= 1 &&
         ref.column <= SIDE;
}

const CellState& PuzzleGame::cell(CellRef ref) const {
  if (!exists(ref)) throw std::out_of_range("no such cell");
  return cells_[indexOf(ref)];
}

CellState& PuzzleGame::at(CellRef ref) { return const_cast<CellState&>(cell(ref)); }

bool PuzzleGame::boardClearing(int board) const {
  for (int r = 1; r <= SIDE; ++r)
    for (int c = 1; c <= SIDE; ++c)
      if (cell({board, r, c}).clearing) return true;
  return false;
}

std::vector<CellRef> PuzzleGame::shapeCells(CellRef anchor) const {
  std::vector<CellRef> cells{anchor};
  for (const Offset& o : shapeOf(dealer_.type).others)
    cells.push_back({anchor.board, anchor.row + o.row, anchor.column + o.column});
  return cells;
}

bool PuzzleGame::fits(CellRef anchor) const {
  for (const CellRef& ref : shapeCells(anchor)) {
    // Tested before cell(), which throws for a position off the board.
    if (!exists(ref)) return false;
    const CellState& s = cell(ref);
    if (s.frame != EMPTY || s.clearing) return false;
  }
  return true;
}

void PuzzleGame::deal() {
  dealer_.deal(*gen_);
  fill_ = 1;
  events_.pieceDealt(dealer_.type, dealer_.color);
}

void PuzzleGame::tick() {
  if (!running()) return;
  fill_ -= speed_;
  if (fill_ > 0) return;
  events_.barRanOut();
  // loseLife deals again while lives remain, so a timeout passes over two pieces where a discard
  // passes over one.
  deal();
  loseLife();
}

void PuzzleGame::attempt(CellRef anchor) {
  if (!started_ || over_ || !exists(anchor) || !cell(anchor).enabled) return;
  if (!fits(anchor)) {
    events_.attemptRefused();
    return;
  }
  auto cells = shapeCells(anchor);
  for (const CellRef& ref : cells) at(ref).frame = dealer_.color;
  // Needs the type in play and the bar as it stood, so it runs before deal replaces both.
  score(anchor);
  // Must precede checkResults, whose reset enables the cells of a full board again.
  for (const CellRef& ref : cells) at(ref).enabled = false;
  events_.piecePlaced(cells);
  checkResults();
  deal();
}

void PuzzleGame::score(CellRef anchor) {
  int bonus = barBonus(fill_);
  int points = shapeOf(dealer_.type).points + bonus;
  totalBonuses_ += bonus;
  totalScore_ += points;
  events_.pieceScored(anchor, points);
  checkLevels();
}

void PuzzleGame::checkLevels() {
  // Bar bonuses don't count towards the level but board bonuses do, as extraScore raises only the
  // total.
  const SpeedLevel& reached = levelFor(totalScore_ - totalBonuses_);
  level_ = reached.level;
  speed_ = reached.speed;
  events_.levelChecked(level_);
}

void PuzzleGame::checkResults() {
  for (int board = 1; board <= BOARDS; ++board) {
    // A board being cleared still shows its colours; it has had its bonus.
    if (boardClearing(board)) continue;
    int filled = 0;
    std::array<int, LAST_COLOUR + 1> perColour{};
    for (int r = 1; r <= SIDE; ++r)
      for (int c = 1; c <= SIDE; ++c) {
        int frame = cell({board, r, c}).frame;
        if (frame == EMPTY) continue;
        ++filled;
        ++perColour[std::size_t(frame)];
      }
    if (filled < SIDE * SIDE) continue;
    bool oneColour = false;
    for (int colour = FIRST_COLOUR; colour <= LAST_COLOUR; ++colour)
      oneColour = oneColour || perColour[std::size_t(colour)] == SIDE * SIDE;
    if (oneColour) {
      extraScore(ONE_COLOUR_BONUS);
      // One board in a single colour clears all four, but only the last call may refund, so at
      // most one life returns. The outer loop then skips the later boards because they are
      // clearing.
      for (int b = 1; b <= BOARDS; ++b) reset(b, b == BOARDS);
    } else {
      reset(board, false);
      extraScore(MIXED_BOARD_BONUS);
    }
    events_.boardCompleted();
  }
}

void PuzzleGame::reset(int board, bool refund) {
  bool already = boardClearing(board);
  for (int r = 1; r <= SIDE; ++r)
    for (int c = 1; c <= SIDE; ++c) {
      CellState& s = at({board, r, c});
      // Enabled but still marked as clearing, so an attempt here is refused by fits instead of
      // being ignored.
      s.enabled = true;
      s.clearing = true;
    }
  if (!already) events_.boardClearing(board);
  if (refund && lives_ < START_LIVES) refundLife();
}

void PuzzleGame::finishClearing(int board) {
  for (int r = 1; r <= SIDE; ++r)
    for (int c = 1; c <= SIDE; ++c) {
      CellState& s = at({board, r, c});
      if (!s.clearing) continue;
      s.clearing = false;
      s.frame = EMPTY;
    }
}

void PuzzleGame::extraScore(int amount) {
  totalScore_ += amount;
  events_.boardBonus(amount);
  checkLevels();
}

void PuzzleGame::discard() {
  if (running()) loseLife();
}

void PuzzleGame::loseLife() {
  events_.lifeLost(lives_ >= 1 ? lives_ : 0);
  --lives_;
  // Without refunds, ten losses each bring a new deal; the eleventh takes lives_ to -1 and ends
  // the game.
  if (lives_ < 0)
    endGame();
  else
    deal();
}

void PuzzleGame::refundLife() {
  ++lives_;
  events_.lifeRefunded(lives_);
}

void PuzzleGame::endGame() {
  over_ = true;
  setAllEnabled(false);
  events_.gameOver();
}

void PuzzleGame::leave() {
  left_ = true;
  setAllEnabled(false);
}

void PuzzleGame::hold(bool held) {
  if (!started_ || over_ || left_ || held == held_) return;
  held_ = held;
  // attempt tests neither held_ nor left_, so disabling the cells is what stops placements.
  setAllEnabled(!held);
}

void PuzzleGame::setAllEnabled(bool on) {
  for (CellState& s : cells_) s.enabled = on;
}

} // namespace piecepuzzle
