#pragma once
// The deal: which kind each tile carries. The shuffle re-deals the kinds,
// the deal procedure plays the board through by itself so that it can be
// cleared, and the board check after every deal and match decides whether
// the level is over or the board must be dealt again.
#include "board.hpp"
#include "events.hpp"

#include <array>
#include <optional>
#include <vector>

namespace mahjong {

using Pair = std::array<Tile*, 2>;

enum class Outcome {
  Playable,  // a free pair is on the board
  LevelOver, // fewer than two tiles are free
};

class Dealer {
public:
  // The deal procedure gives up after this many passes.
  static constexpr int MAX_PASSES = 400;
  // Deals after a stuck board before the last, plain shuffle settles it.
  static constexpr int MAX_REDEALS = 3;

  Dealer(Board& board, qf::RandomSource& random, PlayEvents& events)
      : board_(board), random_(random), events_(events) {}

  // Re-deals the kinds of the tiles on the board. Visible, the overlay plays
  // and the faces follow at once; silent, only the kinds change.
  void shuffleKinds(bool visible = true);
  // The kinds in the order that taking from the end yields the pairs, in
  // ascending kind, and then the kinds left without a partner.
  static std::vector<int> pairedOrder(std::vector<int> kinds);
  // A random free pair of one kind, or none.
  std::optional<Pair> randomFreePair();
  // The deal procedure, ending with the face refresh and a silent board check.
  Outcome dealSolvable();
  // Faces that do not show their tile's kind are set to it.
  void refreshFaces();
  // The board check. A stuck board (two or more free tiles, no free
  // pair) is shuffled visibly and dealt again, at most MAX_REDEALS times,
  // then shuffled once more, which always leaves a free pair.
  Outcome checkBoard(bool sound = false);

  // How many tiles the last board check freed (a sounding check only).
  int freedByLastCheck() const { return freedByLastCheck_; }

  // The pairs of the last deal in the order it removed them.
  std::vector<Pair>& record() { return dealtPairs_; }

private:
  void deal();
  bool hasFreePair();
  bool someKindTwice() const;

  Board& board_;
  qf::RandomSource& random_;
  PlayEvents& events_;
  std::vector<Pair> dealtPairs_;
  int freedByLastCheck_ = 0;
};

} // namespace mahjong
