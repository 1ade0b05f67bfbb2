/*
 * Works out a level from its number: time, colour shares, targets, the shuffled starting grid and
 * the completion bonus. levelShares feeds levelTargets and, through cumulativeShares, the random
 * draws in levelFill. Nothing is kept between calls; chance comes only from the generator passed
 * in, so the number and order of draws are part of the result and changing them changes every
 * later board of a seed.
 */
#include "fallingblocks/logic/level_rules.hpp"

#include <algorithm>

namespace fallingblocks {
namespace {

// Levels below this use the table that follows, where each row adds up to 100.
constexpr int FIXED_LEVELS = 9;

// Percent of colours 1-6 and grey for levels 0 to 8; 0 = absent.
constexpr std::array<std::array<std::int32_t, 7>, FIXED_LEVELS> FIXED_SHARES = {{
    {50, 30, 20, 0, 0, 0, 0},
    {20, 35, 25, 20, 0, 0, 0},
    {30, 29, 20, 18, 0, 0, 3},
    {15, 15, 20, 20, 30, 0, 0},
    {25, 15, 25, 15, 20, 0, 0},
    {19, 19, 18, 20, 20, 0, 4},
    {15, 14, 14, 14, 18, 25, 0},
    {16, 16, 16, 20, 18, 14, 0},
    {15, 17, 15, 14, 16, 19, 4},
}};

TypeTable absentEverywhere() {
  TypeTable t;
  t.fill(ABSENT_SHARE);
  return t;
}

// Zero and the absent marker both count as missing, which requires the marker to lie outside 1 to
// 100.
bool present(std::int32_t share) { return share > 0 && share <= 100; }

} // namespace

std::int32_t levelTimeMs(std::int32_t level) {
  // The division steps the time down once every TIME_LEVELS levels until it reaches TIME_MIN.
  std::int64_t seconds = std::max<std::int64_t>(TIME_BASE - std::int64_t(level / TIME_LEVELS) * TIME_DEC, TIME_MIN);
  // Negative levels never come from play; the bound keeps them to the first levels' time.
  return std::int32_t(std::min<std::int64_t>(seconds, TIME_BASE) * 1000);
}

TypeTable levelShares(std::int32_t level, RandomMT& random) {
  TypeTable shares = absentEverywhere();
  if (level >= 0 && level < FIXED_LEVELS) {
    const auto& row = FIXED_SHARES[std::size_t(level)];
    for (int type = BLOCK_TYPE_COLOR_1; type <= BLOCK_TYPE_GREY; ++type)
      if (row[std::size_t(type - 1)] > 0) shares[std::size_t(type)] = row[std::size_t(type - 1)];
    return shares;
  }
  if (level % 3 == 0) {
    // The draw gives 1 to 5, and the other two colours lie three and five places further on,
    // wrapping after 6: 1 brings 4 and 6, 5 brings 2 and 4. The three never coincide.
    int c = random.range(1, 6);
    shares[std::size_t(c)] = 45;
    shares[std::size_t((c + 2) % 6 + 1)] = 30;
    shares[std::size_t((c + 4) % 6 + 1)] = 25;
    return shares;
  }
  for (int type = BLOCK_TYPE_COLOR_1; type <= BLOCK_TYPE_COLOR_6; ++type) shares[std::size_t(type)] = 15;
  int grey = random.range(2, 5);
  shares[BLOCK_TYPE_GREY] = grey;
  int extra = random.range(1, 6);
  int base = random.range(1, 6);
  // Every colour still has 15 here, so base does not affect the share, but its draw still advances
  // the generator. With grey at 3 the extra colour gets 22, and 5 * 15 + 22 + 3 makes 100.
  shares[std::size_t(extra)] = shares[std::size_t(base)] + (10 - grey);
  return shares;
}

// Running totals for randomBlock: shares of 50, 30 and 20 become 50, 80 and 100, while missing
// types keep the absent marker.
TypeTable cumulativeShares(const TypeTable& shares) {
  TypeTable cumulative = absentEverywhere();
  std::int32_t sum = 0;
  for (int type = 1; type < BLOCK_TYPE_COUNT; ++type)
    if (present(shares[std::size_t(type)])) cumulative[std::size_t(type)] = sum += shares[std::size_t(type)];
  return cumulative;
}

TypeTable levelTargets(const TypeTable& shares, std::int32_t level) {
  TypeTable targets{};
  // The divisor falls from 150 at level 0 to 110 from level 14 on, so targets grow. On 264 cells a
  // share of 50 asks for 88 blocks at first and 120 in the end, still below the 132 laid out.
  std::int64_t divisor = std::max<std::int64_t>(110, 150 - 3 * std::int64_t(level));
  for (int type = BLOCK_TYPE_COLOR_1; type <= BLOCK_TYPE_COLOR_6; ++type) {
    std::int32_t share = shares[std::size_t(type)];
    targets[std::size_t(type)] = present(share) ? std::int32_t(BOARD_CELLS * std::int64_t(share) / divisor) : NO_TARGET;
  }
  return targets;
}

int randomBlock(const TypeTable& cumulative, RandomMT& random) {
  std::int32_t r = random.range(0, 100);
  for (int type = 1; type < BLOCK_TYPE_COUNT; ++type)
    if (cumulative[std::size_t(type)] != ABSENT_SHARE && r <= cumulative[std::size_t(type)]) return type;
  return BLOCK_TYPE_EMPTY;
}

TypeGrid levelFill(const TypeTable& shares, const TypeTable& cumulative, std::int32_t level, RandomMT& random) {
  TypeGrid grid{};
  int at = 0;
  for (int type = 0; type < BLOCK_TYPE_COUNT; ++type) {
    if (!present(shares[std::size_t(type)])) continue;
    // Quotas are rounded down: 50, 30 and 20 percent of 264 cells give 132, 79 and 52, which
    // leaves one cell for the random fill below.
    for (int n = BOARD_CELLS * shares[std::size_t(type)] / 100; n > 0; --n) {
      // Past the last cell the position stays in the last row.
      int cell = std::min(at++, BOARD_CELLS - 1);
      grid[std::size_t(cell / BOARD_COLS)][std::size_t(cell % BOARD_COLS)] = type;
    }
  }
  for (; at < BOARD_CELLS; ++at) grid[std::size_t(at / BOARD_COLS)][std::size_t(at % BOARD_COLS)] = randomBlock(cumulative, random);
  // The quotas lie in solid runs of one type until they are shuffled. The passes rise with the
  // level, one at level 0 and two at level 1, up to the cap.
  int passes = int(std::clamp<std::int64_t>(std::int64_t(level) + 1, 1, MAX_FILL_SHUFFLE_PASSES));
  for (int pass = 0; pass < passes; ++pass)
    shufflePass(random, [&grid](const CellSwap& swap) {
      std::swap(grid[std::size_t(swap.row)][std::size_t(swap.col)],
                grid[std::size_t(swap.row2)][std::size_t(swap.col2)]);
    });
  return grid;
}

LevelBonus levelCompletionBonus(std::int32_t timeLeftMs, bool boardEmpty) {
  // Only whole seconds count: 12900 ms gives 12, and less than one second gives the default bonus.
  if (timeLeftMs < 1000) return {};
  return {timeLeftMs / 1000, boardEmpty ? BONUS_COINS_TIME_EMPTY_BOARD : BONUS_COINS_TIME,
          boardEmpty ? BONUS_POINTS_CELL_EMPTY_BOARD : BONUS_POINTS_CELL};
}

} // namespace fallingblocks
