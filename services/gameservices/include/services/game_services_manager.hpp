#pragma once
// The one game-services object of the host: hands every call to each
// provider that registered with it, first registered first.
#include "services/i_game_services_api.hpp"

#include <memory>
#include <vector>

namespace services {

class GameServicesManager : public IGameServicesAPI {
public:
  // The manager of the process: the last one made.
  static GameServicesManager* REFERENCE;
  GameServicesManager();
  ~GameServicesManager() override;
  GameServicesManager(const GameServicesManager&) = delete;
  GameServicesManager& operator=(const GameServicesManager&) = delete;

  // Made on first use when the start-up has made none.
  static GameServicesManager& getInstance();
  // Each provider calls this as the last step of its making.
  static void addProvider(std::shared_ptr<IGameServicesAPI> gameService);

  std::vector<std::shared_ptr<IGameServicesAPI>> activeServices;

  std::string getName() override { return "Game Service Manager"; }
};

} // namespace services
