#pragma once
// The rules of one game: four boards of 4 by 4 cells, the piece in play,
// placement, scores and board bonuses, the timer bar, the speed level and
// the lives. What the player sees follows from what it tells its
// PuzzleEvents, in the order it happens.
#include "pieces.hpp"
#include "seeded_rand.hpp"

#include <array>
#include <memory>
#include <vector>

namespace piecepuzzle {

constexpr int BOARDS = 4, SIDE = 4;
constexpr int EMPTY = 1;
constexpr int START_LIVES = 10;
constexpr int MIXED_BOARD_BONUS = 2000, ONE_COLOUR_BONUS = 5000;

// A cell by board, row (from the top) and column (from the left), each 1 to 4.
struct CellRef {
  int board, row, column;
  bool operator==(const CellRef&) const = default;
};

struct CellState {
  int frame = EMPTY; // 1 empty, 2 to 5 the colours
  bool enabled = false;
  // Keeps its colour until the clearing of its board ends.
  bool clearing = false;
};

class PuzzleEvents {
public:
  virtual ~PuzzleEvents() = default;
  // A new piece is in play and the bar is full again.
  virtual void pieceDealt(int type, int color) = 0;
  // A placed piece earned `points` (its own and the bar bonus).
  virtual void pieceScored(CellRef anchor, int points) = 0;
  virtual void levelChecked(int level) = 0;
  // The piece's cells took its colour and were disabled.
  virtual void piecePlaced(const std::vector<CellRef>& cells) = 0;
  // An attempt where the piece does not fit.
  virtual void attemptRefused() = 0;
  // The board's cells are enabled and keep their colours until finishClearing.
  virtual void boardClearing(int board) = 0;
  virtual void boardBonus(int amount) = 0;
  // After a board's bonus and clearing.
  virtual void boardCompleted() = 0;
  // The bar ran out; a deal and a life lost follow.
  virtual void barRanOut() = 0;
  // `cover` is the life cover that closes, 0 when none is left to close.
  virtual void lifeLost(int cover) = 0;
  virtual void lifeRefunded(int cover) = 0;
  virtual void gameOver() = 0;
};

class PuzzleGame {
public:
  explicit PuzzleGame(PuzzleEvents& events) : events_(events) {}

  // A fresh game on `gen`: counters reset, the first deal, every cell enabled.
  void start(std::unique_ptr<IRandGenerator> gen);

  // One step of the bar; nothing while held, after game over or after leaving.
  void tick();
  // A click or a release over the cell; nothing unless the cell is enabled
  // and the game is not over.
  void attempt(CellRef cell);
  // Whether the piece in play fits with its anchor on the cell: the anchor
  // and every other cell of its shape lie on the same board, are empty and
  // are not being cleared.
  bool fits(CellRef anchor) const;
  // Throwing the piece away: a life, as a timeout costs one.
  void discard();
  // Pause and resume: held, the bar stands and every cell is disabled;
  // released, the bar runs and all 48 are enabled again, filled ones too.
  // Nothing after game over or after leaving.
  void hold(bool held);
  // The end of a board's clearing: its cells being cleared become empty.
  void finishClearing(int board);
  // The exit button: the cells disabled, the bar and the discards stopped.
  void leave();

  // The anchor and the other cells of the piece in play, in table order;
  // some may lie off the board.
  std::vector<CellRef> shapeCells(CellRef anchor) const;
  const CellState& cell(CellRef ref) const;
  bool exists(CellRef ref) const;
  bool boardClearing(int board) const;
  // Whether the bar runs and cells and discards act.
  bool running() const { return started_ && !over_ && !left_ && !held_; }
  bool over() const { return over_; }
  bool held() const { return held_; }
  bool left() const { return left_; }

  const Dealer& piece() const { return dealer_; }
  double fill() const { return fill_; }
  double speed() const { return speed_; }
  int level() const { return level_; }
  int lives() const { return lives_; }
  long long totalScore() const { return totalScore_; }
  long long totalBonuses() const { return totalBonuses_; }

private:
  CellState& at(CellRef ref);
  void deal();
  void score(CellRef anchor);
  void checkLevels();
  void checkResults();
  void reset(int board, bool refund);
  void extraScore(int amount);
  void loseLife();
  void refundLife();
  void endGame();
  void setAllEnabled(bool on);

  PuzzleEvents& events_;
  std::unique_ptr<IRandGenerator> gen_;
  std::array<CellState, BOARDS * SIDE * SIDE> cells_{};
  Dealer dealer_;
  double fill_ = 1, speed_ = 0;
  int level_ = 1, lives_ = START_LIVES;
  long long totalScore_ = 0, totalBonuses_ = 0;
  bool started_ = false, over_ = false, left_ = false, held_ = false;
};

} // namespace piecepuzzle
