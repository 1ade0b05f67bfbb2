// Stand-in until the newsletter sign-up is built: no button, no prompt.
#include "services/retention_manager.hpp"

#include "qf/log.hpp"

namespace services {

RetentionManager::RetentionManager() { qf::log::info("absent: RetentionManager"); }

void RetentionManager::receiveGameState(const std::string& gameState) {
  qf::log::info("absent: RetentionManager receiveGameState " + gameState);
}
bool RetentionManager::showEmailSignUpAd() { return false; }
void RetentionManager::sendEmail(const std::string&) {}

} // namespace services
