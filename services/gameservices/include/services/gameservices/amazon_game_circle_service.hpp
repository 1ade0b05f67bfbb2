#pragma once
// Leaderboards and achievements of a service whose features are named in
// setting `agc`; the games' ids go to it unchanged.
#include "services/gameservices/i_game_services_api.hpp"
#include "services/gameservices/leaderboard_clients.hpp"

#include <memory>
#include <vector>

namespace services {

class GameServicesManager;
class HostPort;
class SettingsView;

class AmazonGameCircleService : public IGameServicesAPI {
public:
  // Made, initialised and registered with `manager`; throws, registering
  // nothing, when the service cannot be made on this device.
  static std::shared_ptr<AmazonGameCircleService> create(GameServicesManager& manager, HostPort& port,
                                                         const SettingsView& settings,
                                                         std::shared_ptr<IGameCircleClient> client);

  void initialize() override;
  std::string getName() override { return "amazongamecircle"; }
  void displayScoreboard(const std::string& scoreboardId) override;
  // The fraction is cut: the service keeps whole numbers.
  void submitScore(const std::string& scoreboardId, double score, const std::string& extra = "") override;
  void displayAchievements() override;
  // Always complete: the service hears 100 percent.
  void grantAchievement(const std::string& achievementId) override;

  bool hasAchievements = false, hasLeaderboards = false, hasWhispersync = false;
  // The features the service was made with, in their fixed order.
  std::vector<std::string> features() const;

private:
  AmazonGameCircleService(HostPort& port, const SettingsView& settings, std::shared_ptr<IGameCircleClient> client);
  HostPort& port_;
  std::shared_ptr<IGameCircleClient> client_;
};

} // namespace services
