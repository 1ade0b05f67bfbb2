#pragma once
// The lock-screen launcher as the host reaches it.
#include <string>

namespace services {

class IQuickLaunchManager {
public:
  virtual ~IQuickLaunchManager() = default;
  // Every reported state, right after the overlays have seen it.
  virtual void checkOverlaysWithGameLocation(const std::string& gameState) = 0;
};

} // namespace services
