#pragma once
// The seventeen speed levels the score without bar bonuses climbs through,
// and the bonus a placement earns for the bar left.
namespace piecepuzzle {

struct SpeedLevel {
  int level;
  int threshold; // score without bar bonuses at least
  double speed;  // the bar's fall per tick, as a fraction of a full bar
};

constexpr int LEVEL_COUNT = 17;
constexpr double START_SPEED = 0.002;

// The highest level whose threshold `scoreWithoutBonuses` reaches (level 1 below 10000).
const SpeedLevel& levelFor(long long scoreWithoutBonuses);

// The bar's fill (clamped to 0..1) times 200, rounded down.
int barBonus(double fill);

} // namespace piecepuzzle
