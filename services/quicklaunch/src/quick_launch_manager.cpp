// Stand-in until quick launch is built: it stays inactive.
#include "services/quick_launch_manager.hpp"

#include "qf/log.hpp"

namespace services {

QuickLaunchManager* QuickLaunchManager::instance = nullptr;

QuickLaunchManager::QuickLaunchManager() {
  instance = this;
  qf::log::info("absent: QuickLaunchManager");
}

QuickLaunchManager::~QuickLaunchManager() {
  if (instance == this) instance = nullptr;
}

void QuickLaunchManager::checkOverlaysWithGameLocation(const std::string& gameState) {
  qf::log::info("absent: QuickLaunchManager location " + gameState);
}

} // namespace services
