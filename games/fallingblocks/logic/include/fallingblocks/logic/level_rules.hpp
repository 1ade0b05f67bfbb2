#pragma once
// What each level is made of: its clock, its mix of rock types, the full
// board it starts with, and the colour targets; and the bonus a completed
// level pays. All draws come from the seeded generator, in a fixed order,
// so a level is the same wherever its generator state is the same.
#include "fallingblocks/logic/board.hpp"
#include "fallingblocks/logic/random_mt.hpp"

#include <cstdint>

namespace fallingblocks {

inline constexpr int TIME_BASE = 150;
inline constexpr int TIME_LEVELS = 3;
inline constexpr int TIME_DEC = 10;
inline constexpr int TIME_MIN = 90;

inline constexpr int BONUS_POINTS_COMBO = 10, BONUS_COINS_COMBO = 1;
inline constexpr int BONUS_POINTS_COMBO_TARGET = 20, BONUS_COINS_COMBO_TARGET = 2;
inline constexpr int BONUS_POINTS_COLOR = 1000, BONUS_COINS_COLOR = 50;
inline constexpr int BONUS_COINS_TIME = 5, BONUS_COINS_TIME_EMPTY_BOARD = 10;
inline constexpr int BONUS_POINTS_CELL = 50, BONUS_POINTS_CELL_EMPTY_BOARD = 100;

inline constexpr std::int32_t SCORE_MAX = 9'999'999;
inline constexpr std::int32_t COINS_MAX = 999'999;

// A share (or cumulative share) of a type that the level does not use.
inline constexpr std::int32_t ABSENT_SHARE = 2147483647;
// A target of a colour the level does not use.
inline constexpr std::int32_t NO_TARGET = -1;

// The fill shuffles the board level + 1 times, so its cost grows with the
// level; from this many passes on it stops growing. No played game comes near
// (a level lasts at least 90 s), but a stored level number may be anything.
inline constexpr int MAX_FILL_SHUFFLE_PASSES = 100;

std::int32_t levelTimeMs(std::int32_t level);
// Percent by type, ABSENT_SHARE for absent types. From level 9 on the mix is
// drawn: one draw at levels 9, 12, 15, ..., three at the others.
TypeTable levelShares(std::int32_t level, RandomMT& random);
// Running sums over the present types 1 to 8; the last present type reaches 100.
TypeTable cumulativeShares(const TypeTable& shares);
// int(264 × share / max(110, 150 - 3 × level)) for present colours, NO_TARGET
// for absent ones, 0 for the empty, grey and black entries.
TypeTable levelTargets(const TypeTable& shares, std::int32_t level);
// The first present type whose cumulative share is at least a draw of 0-99.
int randomBlock(const TypeTable& cumulative, RandomMT& random);

using TypeGrid = std::array<std::array<int, BOARD_COLS>, BOARD_ROWS>;
// The level's full board: each present type in int(264 × share / 100) cells,
// the cells left over drawn by the cumulative shares, then shuffled.
TypeGrid levelFill(const TypeTable& shares, const TypeTable& cumulative, std::int32_t level, RandomMT& random);

// What a completed level pays, tallied step by step by the play screen:
// coins for each whole second left, then points for each empty cell, which
// turns grey. Nothing at all with less than a second left.
struct LevelBonus {
  int seconds = 0;
  int coinsPerSecond = 0;
  int pointsPerEmptyCell = 0;
};
LevelBonus levelCompletionBonus(std::int32_t timeLeftMs, bool boardEmpty);

} // namespace fallingblocks
