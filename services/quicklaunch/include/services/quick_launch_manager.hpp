#pragma once
// The lock-screen launcher (setting `qui` "true"): its opt-in prompt and a
// settings button at every main menu.
#include "services/i_quick_launch_manager.hpp"

namespace services {

class QuickLaunchManager : public IQuickLaunchManager {
public:
  static QuickLaunchManager* instance;
  QuickLaunchManager();
  ~QuickLaunchManager() override;
  QuickLaunchManager(const QuickLaunchManager&) = delete;
  QuickLaunchManager& operator=(const QuickLaunchManager&) = delete;
  void checkOverlaysWithGameLocation(const std::string& gameState) override;
};

} // namespace services
