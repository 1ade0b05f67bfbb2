#pragma once
// The game's one table of display texts: 62 texts by id, each in English,
// Spanish and Portuguese. Some carry markup for the bitmap-font labels
// ("·", "<", "$", "|HE0") and placeholders the caller or the label fills in
// ("%level%", "%H3", "%VERSION%").
#include <array>
#include <string_view>

namespace fallingblocks {

// Language ids, in the order of GameConst's codes "en", "es", "pt".
enum Language : int { EN = 0, ES = 1, PT = 2 };
inline constexpr int LANGUAGE_COUNT = 3;
inline constexpr std::array<std::string_view, LANGUAGE_COUNT> SUPPORTED_LANGS{"en", "es", "pt"};

namespace MenuText {
enum Id : int {
  MAIN_MENU, START_GAME, INSTRUCTIONS, HIGH_SCORES, ABOUT, CREDITS_PAGE, INSTRUCTIONS_PAGE, CANCEL, BACK, YES, NO,
  GAME_PAUSED, RESUME_GAME, START_NEW_GAME, LOAD_GAME, SAVE_GAME, END_GAME, END_GAME_ARE_YOU_SURE, LEVEL, GET_READY,
  LEVEL_COMPLETED, BONUS_TIME, BONUS_TIME_x2, BONUS_FREE_CELLS, BONUS_EMPTY_BOARD, NO_BONUS_1, NO_BONUS_2, POINTS,
  COINS, NAME, CONTINUE, NO_POSSIBLE_MOVES, TIME_OVER, GAME_OVER, PAUSE, SAVED_GAME, ABILITY_SWAP_TWO_BLOCKS,
  ABILITY_REMOVE_BLOCK, ABILITY_SLIDE_LINE, ABILITY_TILT_BOARD, ABILITY_SHUFFLE_BOARD,
  ABILITY_REMOVE_ALL_BLOCKS_FROM_COLOR, COST, ABILITY_SWAP_HELP_1, ABILITY_SWAP_HELP_2, ABILITY_REMOVE_BLOCK_HELP_1,
  ABILITY_REMOVE_BLOCK_HELP_2, ABILITY_SLIDE_HELP_1, ABILITY_SLIDE_HELP_2, ABILITY_TILT_HELP, ABILITY_SHUFFLE_HELP,
  ABILITY_REMOVE_COLOR_HELP_1, ABILITY_REMOVE_COLOR_HELP_2, TARGETS_REACHED_REMOVE_FOR_BONUS_1,
  TARGETS_REACHED_REMOVE_FOR_BONUS_2, GOT_HISCORE_1, GOT_HISCORE_2, DELETE, ACCEPT, MORE_GAMES, SCORE, QUIT,
  COUNT
};

// TEXTS[id][language], UTF-8.
extern const std::array<std::array<std::string_view, LANGUAGE_COUNT>, COUNT> TEXTS;
} // namespace MenuText

} // namespace fallingblocks
