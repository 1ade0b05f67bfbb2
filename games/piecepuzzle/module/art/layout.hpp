#pragma once
// Where things stand on the 1024 by 600 stage.
namespace piecepuzzle::art {

constexpr double STAGE_W = 1024, STAGE_H = 600;

// A cell is drawn 36 wide (its cover closes over those 36) and shown at
// CELL_SCALE; the boards stand two by two in the middle.
constexpr double CELL = 36, CELL_SCALE = 1.5, CELL_SHOWN = CELL * CELL_SCALE;
constexpr double CELL_PITCH = 57;
constexpr double BOARD_PAD = 9;
constexpr double BOARD_SIZE = 4 * CELL_PITCH - (CELL_PITCH - CELL_SHOWN) + 2 * BOARD_PAD;
constexpr double BOARDS_X = 292, BOARDS_Y = 86, BOARD_GAP = 18;
constexpr double BOARDS_W = 2 * BOARD_SIZE + BOARD_GAP;

// Top-left corner of board 1 to 4 (1 2 above, 3 4 below).
constexpr double boardX(int board) { return BOARDS_X + ((board - 1) % 2) * (BOARD_SIZE + BOARD_GAP); }
constexpr double boardY(int board) { return BOARDS_Y + ((board - 1) / 2) * (BOARD_SIZE + BOARD_GAP); }
constexpr double cellX(int board, int column) { return boardX(board) + BOARD_PAD + (column - 1) * CELL_PITCH; }
constexpr double cellY(int board, int row) { return boardY(board) + BOARD_PAD + (row - 1) * CELL_PITCH; }

// The timer bar over the boards.
constexpr double BAR_X = BOARDS_X, BAR_Y = 28, BAR_W = BOARDS_W, BAR_H = 40;

// The left column: score, level, the piece in play.
constexpr double LEFT_X = 20, LEFT_W = 252;
// The right column: the game buttons, the trash with the lives.
constexpr double RIGHT_X = 808, RIGHT_W = 196;

// The menu's banner stands here (its top-left corner, 300 by 250).
constexpr double AD_X = 130, AD_Y = 150;

} // namespace piecepuzzle::art
