/*
 * Tells whether a board state counts as play: the five end states do not, other values do.
 */
#include "play_screen.hpp"

namespace fallingblocks {

bool boardStateIsPlaying(int boardState) {
  switch (boardState) {
  case BOARD_STATE_NO_POSSIBLE_MOVES:
  case BOARD_STATE_EMPTY:
  case BOARD_STATE_NO_TIME:
  case BOARD_STATE_LEVEL_COMPLETED:
  case BOARD_STATE_GAME_OVER: return false;
  default: return true;
  }
}

} // namespace fallingblocks
