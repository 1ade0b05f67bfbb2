// Stand-in until the mediation extension is bridged: nothing reaches it.
#include "ads/murvane.hpp"

#include "qf/log.hpp"

namespace ads {

std::shared_ptr<Murvane> Murvane::getInstance() {
  static std::shared_ptr<Murvane> instance = std::make_shared<Murvane>();
  return instance;
}

void Murvane::reportGameState(const std::string& gameState) {
  qf::log::info("absent: Murvane reportGameState " + gameState);
}

void Murvane::enableLocalNotificationWithDelay(const std::string&, const std::string&, int delaySeconds) {
  qf::log::info("absent: Murvane enableLocalNotificationWithDelay " + std::to_string(delaySeconds));
}

} // namespace ads
