#pragma once
// Leaderboards and achievements of a service with player sign-in. The games'
// ids are mapped to the service's through setting `goo` ("gameId,serviceId"
// pairs joined by ";"). After one failed sign-in it only logs for the rest of
// the run.
#include "services/gameservices/i_game_services_api.hpp"
#include "services/gameservices/leaderboard_clients.hpp"

#include <memory>
#include <optional>

namespace services {

class GooglePlayGameService : public IGameServicesAPI, public std::enable_shared_from_this<GooglePlayGameService> {
public:
  // Made, initialised and registered with the game-services manager.
  static std::shared_ptr<GooglePlayGameService> create(std::shared_ptr<IPlayGamesClient> client);

  void initialize() override;
  std::string getName() override { return "GooglePlayGameServices"; }
  void displayScoreboard(const std::string& scoreboardId) override;
  void submitScore(const std::string& scoreboardId, double score, const std::string& extra = "") override;
  void displayAchievements() override;
  void grantAchievement(const std::string& achievementId) override;

  bool initialized = false;
  bool supported = false;

private:
  explicit GooglePlayGameService(std::shared_ptr<IPlayGamesClient> client) : client_(std::move(client)) {}
  std::optional<std::string> serviceId(const std::string& gameId) const;
  // Whether `call` may reach the service now: on this device, signed in (else
  // a sign-in starts) and not refused a sign-in before.
  bool mayReachService(const std::string& call);

  std::shared_ptr<IPlayGamesClient> client_;
};

} // namespace services
