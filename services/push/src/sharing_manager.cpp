// Stand-in until sharing is built: nothing reaches a share sheet.
#include "services/sharing_manager.hpp"

#include "qf/log.hpp"

namespace services {

SharingManager::SharingManager() { qf::log::info("absent: SharingManager"); }

void SharingManager::shareText(const std::string&, const std::string&) {}
void SharingManager::shareImage(const std::shared_ptr<qf::BitmapData>&, const std::string&, const std::string&) {}

} // namespace services
