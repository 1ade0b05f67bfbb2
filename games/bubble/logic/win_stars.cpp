/*
 * Lights stars by elapsed time, star i starting i intervals after light was called, and pays for a
 * star on the step that first shows it.
 */
#include "win_stars.hpp"

#include "config.hpp"

#include <algorithm>
#include <cmath>

namespace bubble {

using namespace Config;

void WinStars::light(double topY, double now) {
  int starRows = std::max(1, int(std::floor((BALL_SHOOTY - topY) / BALL_SIZE)));
  stars_.clear();
  for (int k = 0; k < starRows; ++k)
    for (int c = 0; c < BALL_DIMENSIONX; ++c)
      stars_.push_back({BALL_SIZE / 2 + BALL_SIZE * c, BALL_SHOOTY - BALL_SIZE / 2 - BALL_SIZE * k, false, 1});
  startTime_ = lastTime_ = now;
}

bool WinStars::moveStars(double now) {
  for (std::size_t i = 0; i < stars_.size(); ++i) {
    Star& star = stars_[i];
    double offset = STAR_APPEARINTERVAL * double(i);
    double e = now - startTime_ - offset;
    if (e <= 0 || e >= STAR_APPEARTIME) {
      star.visible = false;
      continue;
    }
    // True only while the previous step was not past this star's start, so later steps do not pay
    // again.
    if (lastTime_ - startTime_ - offset <= 0) {
      star.visible = true;
      score_.add(SCORE_STAR);
    }
    star.alpha = 1 - e / STAR_APPEARTIME;
  }
  lastTime_ = now;
  // With no stars size() - 1 wraps round, so the condition below asks for emptiness first and ends
  // at once.
  double lastE = now - startTime_ - STAR_APPEARINTERVAL * double(stars_.size() - 1);
  if (!stars_.empty() && lastE < STAR_APPEARTIME) return false;
  stars_.clear();
  return true;
}

} // namespace bubble
