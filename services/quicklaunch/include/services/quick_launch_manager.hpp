#pragma once
// The lock-screen launcher (setting `qui` "true"): its opt-in prompt and a
// settings button at every main menu.
#include <string>

namespace services {

class QuickLaunchManager {
public:
  static QuickLaunchManager* instance;
  QuickLaunchManager();
  ~QuickLaunchManager();
  QuickLaunchManager(const QuickLaunchManager&) = delete;
  QuickLaunchManager& operator=(const QuickLaunchManager&) = delete;
  // Every reported state, right after the overlays have seen it.
  static void checkOverlaysWithGameLocation(const std::string& gameState);
};

} // namespace services
