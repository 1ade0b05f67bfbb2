#pragma once

#include <functional>
#include <string_view>

namespace fallingblocks::modplayer {

// Where the player's diagnostic lines go; standard error until the host installs its own sink.
using DebugSink = std::function<void(std::string_view line)>;

void set_debug_sink(DebugSink sink);
void debug_log(std::string_view line);

}  // namespace fallingblocks::modplayer
