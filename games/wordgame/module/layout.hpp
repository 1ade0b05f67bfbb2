#pragma once
// Places of the play screen that the game's rules rely on; the library's
// art (library/library.xml) puts its parts at the same places.
namespace wordgame::layout {

// The volume sliders: knobs run from SLIDER_LEFT to SLIDER_LEFT + SLIDER_WIDTH.
constexpr double SLIDER_LEFT = 733, SLIDER_WIDTH = 230;
// The rope hangs from its anchor; the figure starts MAN_TOP high and sinks by MAN_DROP.
constexpr double ROPE_X = 162, ROPE_Y = 90, MAN_TOP = 105, MAN_DROP = 253;

// The parchment of the board, where the hidden-word grid goes.
constexpr double BOARD_X = 350, BOARD_Y = 75, BOARD_W = 653, BOARD_H = 372;
// The game-over card: the x of its centre, and its width. It stands on the
// right of the board so that the grid, moved to the left, stays in sight.
constexpr double GAME_OVER_X = 841, GAME_OVER_W = 330;

// A hidden letter: the game's rounded face at a size whose widest letter
// keeps clear of its neighbours on the grid's 24-pixel pitch; its field is
// placed so that the letter stands centred on its dash (18 wide, drawn 3
// right of the cell) with its baseline just above it.
constexpr const char* GRID_FONT = "Comfortaa";
constexpr double GRID_LETTER_SIZE = 26;
constexpr double UNDERLINE_WIDTH = 18;
constexpr double GRID_LETTER_DY = -16;
// The dash of a cell is drawn this far below the cell's row.
constexpr double UNDERLINE_DY = 17;

} // namespace wordgame::layout
