#pragma once
// A headless player for the rules: it plays a whole game from a seed by a
// fixed script, with no screen and no clock of its own. Each frame is a
// nominal 1000/30 ms; the panels the play screen would show finish at once,
// and the abilities take effect in the frame they are chosen. The same script
// gives the same game on every run.
#include <cstdint>
#include <vector>

namespace fallingblocks::testing {

struct AutoplayScript {
  std::int32_t seed = 1;
  // Frames the player looks at the board before each move.
  int thinkFrames = 20;
  double frameMs = 1000.0 / 30;
  // A bound on a runaway game (about 30 hours of play).
  long maxFrames = 3'000'000;
};

struct AutoplayResult {
  int levelsCompleted = 0;
  int lostIn = -1; // the state that lost the game: NO_TIME or NO_POSSIBLE_MOVES
  int score = 0, coins = 0;
  int groupsRemoved = 0, abilitiesUsed = 0;
  long frames = 0;
  double playedMs = 0;
  bool gameOver = false;
  bool recordLeft = true; // whether a saved game survived the loss
  // Every removal, ability, level end and the final board, folded together.
  std::uint64_t digest = 0;
  bool operator==(const AutoplayResult&) const = default;
};

AutoplayResult autoplay(const AutoplayScript& script);

} // namespace fallingblocks::testing
