#pragma once
// The "Tap to resume" cover over the design area: the game resumes only when
// the player taps it.
#include "qf/display.hpp"

#include <functional>
#include <memory>

namespace host {

std::shared_ptr<qf::Sprite> makeResumeCover(std::function<void()> onTap);

} // namespace host
