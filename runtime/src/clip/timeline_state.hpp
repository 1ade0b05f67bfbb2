#pragma once
// The state a timeline gives a placed child on a frame, and putting it on the child.
#include "qf/movie_clip.hpp"

#include <cstdint>

namespace qf::clip {

// The state of `p` on `frame`, and a number that changes exactly when the
// state does: the same keyframe held gives the same number.
struct FrameState {
  PlacedState state;
  std::int64_t key;
};
FrameState stateAt(const Placement& p, int frame);

void applyState(DisplayObject& d, const PlacedState& s);
// Each instance gets filters of its own, so code may change one instance's.
void copyFilters(DisplayObject& d, const std::vector<std::shared_ptr<const Filter>>& filters);

// A new instance of `p` in its state on `frame`, or null when it makes none.
DisplayObject::Ptr instantiate(const Placement& p, int frame);

// One frame with nothing on it, shared.
const std::shared_ptr<const Timeline>& emptyTimeline();

} // namespace qf::clip
