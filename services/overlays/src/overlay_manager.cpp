// Stand-in until overlays are built: entries are noted, nothing shows.
#include "services/overlay_manager.hpp"

#include "qf/log.hpp"

namespace services {

void OverlayManager::registerOverlay(const std::string& entry) { qf::log::info("absent: XMLOverlay " + entry); }
void OverlayManager::checkOverlaysWithGameLocation(const std::string& location) {
  qf::log::info("absent: OverlayManager location " + location);
}
void OverlayManager::onActivate() {}

} // namespace services
