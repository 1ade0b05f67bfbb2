#pragma once
// A plain play screen that stands in until the animated one joins: the
// board's rocks drawn from the rules each frame, a press on a rock picks
// its group, a pause button, the score, and the end of the game reported.
#include "play_screen.hpp"

namespace fallingblocks {

std::unique_ptr<PlayScreen> makeStandInPlayScreen(const PlayScreenContext& context);

} // namespace fallingblocks
