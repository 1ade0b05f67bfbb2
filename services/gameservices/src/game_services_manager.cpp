// Stand-in until the fan-out is built: providers are kept, no call reaches them.
#include "services/game_services_manager.hpp"

#include "qf/log.hpp"

namespace services {

GameServicesManager* GameServicesManager::REFERENCE = nullptr;

GameServicesManager::GameServicesManager() {
  REFERENCE = this;
  qf::log::info("absent: GameServicesManager");
}

GameServicesManager::~GameServicesManager() {
  if (REFERENCE == this) REFERENCE = nullptr;
}

GameServicesManager& GameServicesManager::getInstance() {
  static std::unique_ptr<GameServicesManager> made;
  if (!REFERENCE) made = std::make_unique<GameServicesManager>();
  return *REFERENCE;
}

void GameServicesManager::addProvider(std::shared_ptr<IGameServicesAPI> gameService) {
  getInstance().activeServices.push_back(std::move(gameService));
}

} // namespace services
