/*
 * Maps a score to its speed level through a table, and the bar's remaining fill to bonus points.
 */
#include "speed_levels.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace piecepuzzle {
namespace {

constexpr std::array<SpeedLevel, LEVEL_COUNT> LEVELS = {{
    {1, 0, START_SPEED}, {2, 10000, 0.003},   {3, 20000, 0.0035},  {4, 30000, 0.0045},  {5, 40000, 0.005},
    {6, 50000, 0.0055},  {7, 70000, 0.006},   {8, 90000, 0.0065},  {9, 110000, 0.007},  {10, 130000, 0.0075},
    {11, 150000, 0.008}, {12, 170000, 0.0085}, {13, 190000, 0.009}, {14, 210000, 0.0095}, {15, 220000, 0.01},
    {16, 230000, 0.015}, {17, 240000, 0.02},
}};

} // namespace

const SpeedLevel& levelFor(long long scoreWithoutBonuses) {
  const SpeedLevel* reached = &LEVELS.front();
  // Keeps the last row reached, so thresholds must ascend: 65000 ends on level 6.
  for (const SpeedLevel& row : LEVELS)
    if (scoreWithoutBonuses >= row.threshold) reached = &row;
  return *reached;
}

// A bar at 0.998 gives 199.6, so 199 points; only a full bar earns 200.
int barBonus(double fill) { return int(std::floor(std::clamp(fill, 0.0, 1.0) * 200)); }

} // namespace piecepuzzle
