#pragma once
// The stars of a cleared field: rows of them between the ceiling and the
// launcher, lit one after another, each fading out and worth a few points
// as it lights.
#include "running_score.hpp"

#include <vector>

namespace bubble {

struct Star {
  double x = 0, y = 0;
  bool visible = false;
  double alpha = 1;
};

class WinStars {
public:
  explicit WinStars(RunningScore& score) : score_(score) {}

  // Stars over the field below a ceiling at `topY`, lit from `now` on.
  void light(double topY, double now);
  // One step of the lighting; once the last star has faded they are gone and it says so.
  bool moveStars(double now);
  const std::vector<Star>& stars() const { return stars_; }

private:
  RunningScore& score_;
  std::vector<Star> stars_;
  double startTime_ = 0, lastTime_ = 0;
};

} // namespace bubble
