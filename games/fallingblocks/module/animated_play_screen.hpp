#pragma once
// The play screen the front end drives: the animated board of the play
// library, its sounds and requests passed to the front end's facade and
// root, and its interstitial to the host.
#include "combo_cache.hpp"
#include "play_screen.hpp"

#include <memory>

namespace fallingblocks {

// `combos` is the module's one popup cache, shared by every play screen it makes.
std::unique_ptr<PlayScreen> makeAnimatedPlayScreen(const PlayScreenContext& context, ComboCache& combos);

} // namespace fallingblocks
