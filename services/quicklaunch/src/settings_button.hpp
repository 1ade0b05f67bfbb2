#pragma once
// The main menu's quick-launch settings button: a phone with a rocket on its
// screen on a raised badge, drawn once into a bitmap shown smoothed.
#include "qf/display.hpp"

#include <memory>

namespace services::quicklaunch {

inline constexpr int SETTINGS_BUTTON_SIZE = 72;

std::shared_ptr<qf::Sprite> makeSettingsButton();

} // namespace services::quicklaunch
