#pragma once
// What the overlays reach of the host beyond its port, each read at the
// moment they ask: the game-config variables, the device store, the file
// lookup, the app-page opener and the reward video manager.
#include "services/overlays/overlay_host.hpp"

namespace host {

services::OverlayHost overlayHost();

} // namespace host
