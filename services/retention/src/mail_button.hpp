#pragma once
// The main menu's mail button: a picture of a letter on a raised badge,
// drawn once into a bitmap that the button shows smoothed.
#include "qf/display.hpp"

#include <memory>

namespace services::newsletter {

inline constexpr int MAIL_BUTTON_WIDTH = 84;
inline constexpr int MAIL_BUTTON_HEIGHT = 64;

std::shared_ptr<qf::Sprite> makeMailButton();

} // namespace services::newsletter
