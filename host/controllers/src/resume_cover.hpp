#pragma once
// The "Tap to resume" cover over the design area: the game resumes only when
// the player taps it.
#include "qf/display.hpp"

#include <functional>
#include <memory>
#include <string>

namespace host {

// `orientation`: the host's, "landscape" or "portrait", which sizes the design area.
std::shared_ptr<qf::Sprite> makeResumeCover(const std::string& orientation, std::function<void()> onTap);

} // namespace host
