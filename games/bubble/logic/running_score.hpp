#pragma once
// The score of the game under way; the page hears of every change.
#include "field_events.hpp"

namespace bubble {

class RunningScore {
public:
  explicit RunningScore(FieldEvents& events) : events_(events) {}
  long long value() const { return score_; }
  void add(long long points) {
    score_ += points;
    events_.scoreChanged(score_);
  }

private:
  FieldEvents& events_;
  long long score_ = 0;
};

} // namespace bubble
