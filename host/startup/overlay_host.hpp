#pragma once
// What the overlays reach of the host beyond its port, each read from the
// start-up at the moment they ask: the game-config variables, the device
// store, the file lookup, the app-page opener and the reward video manager.
#include "services/overlays/overlay_host.hpp"

#include <memory>

namespace host {

class Startup;

// Nothing answers once `startup` is gone.
services::OverlayHost overlayHost(std::weak_ptr<Startup> startup);

} // namespace host
