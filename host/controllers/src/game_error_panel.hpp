#pragma once
// What a single-game build shows when its game cannot be used: a short
// message on a panel in the middle of the stage, and a button that quits.
#include "qf/display.hpp"

#include <functional>
#include <memory>

namespace host {

std::shared_ptr<qf::Sprite> makeGameErrorPanel(double stageWidth, double stageHeight, std::function<void()> onQuit);

} // namespace host
