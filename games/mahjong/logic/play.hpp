#pragma once
// One level's play on the board: the level start, presses on free tiles
// with the selection and matching, the hint and the paid shuffle. The
// screen keeps the score, the clock and the panels, and asks this for the
// board's part of every press.
#include "board.hpp"
#include "deal.hpp"
#include "events.hpp"

#include <vector>

namespace mahjong {

enum class Press {
  Selected,   // the tile became the selection
  Deselected, // it was the selection
  Matched,    // it and the selection, of one kind, left the board
};

class Play {
public:
  static constexpr int PAIR_SCORE = 250;

  Play(qf::RandomSource& random, PlayEvents& events)
      : random_(random), events_(events), dealer_(board_, random, events) {}

  // The board of `level`, shuffled visibly and dealt.
  Outcome start(int level);
  // A press on a free tile. After a match, `outcome()` tells
  // whether the level is over.
  Press press(Tile& tile);
  // Shows a free pair: the first pair of the last deal when it is
  // still on the board, free and of one kind, else a random free pair.
  void showHint();
  // The shuffle button: the selection goes, the board is shuffled visibly
  // and dealt. The hint stays where it is.
  Outcome paidShuffle();
  // Empties the selection; its tiles hide their highlight.
  void clearSelection();

  Outcome outcome() const { return outcome_; }
  Board& board() { return board_; }
  const Board& board() const { return board_; }
  Dealer& dealer() { return dealer_; }
  const std::vector<Tile*>& selection() const { return selection_; }
  const std::vector<Tile*>& hinted() const { return hinted_; }

private:
  void clearHint();
  bool stillAPair(const Pair& pair);

  qf::RandomSource& random_;
  PlayEvents& events_;
  Board board_;
  Dealer dealer_;
  std::vector<Tile*> selection_, hinted_;
  Outcome outcome_ = Outcome::Playable;
};

} // namespace mahjong
