#pragma once
// A clip that shows its frames "_up", "_over" and "_down" as the pointer
// moves over it and presses it.
#include "qf/movie_clip.hpp"

namespace qf::clip {

class ButtonClip : public MovieClip {
public:
  explicit ButtonClip(std::shared_ptr<const Timeline> timeline);

private:
  void show(const char* label);
};

} // namespace qf::clip
