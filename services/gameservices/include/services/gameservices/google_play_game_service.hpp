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

class GameServicesManager;
class HostPort;
class SettingsView;

class GooglePlayGameService : public IGameServicesAPI, public std::enable_shared_from_this<GooglePlayGameService> {
public:
  // Made, initialised and registered with `manager`.
  static std::shared_ptr<GooglePlayGameService> create(GameServicesManager& manager, HostPort& port,
                                                       const SettingsView& settings,
                                                       std::shared_ptr<IPlayGamesClient> client);

  void initialize() override;
  std::string getName() override { return "GooglePlayGameServices"; }
  void displayScoreboard(const std::string& scoreboardId) override;
  void submitScore(const std::string& scoreboardId, double score, const std::string& extra = "") override;
  void displayAchievements() override;
  void grantAchievement(const std::string& achievementId) override;

  bool initialized = false;
  bool supported = false;

private:
  GooglePlayGameService(HostPort& port, const SettingsView& settings, std::shared_ptr<IPlayGamesClient> client)
      : port_(port), settings_(settings), client_(std::move(client)) {}
  void debug(const std::string& text) const;
  std::optional<std::string> serviceId(const std::string& gameId) const;
  // Whether `call` may reach the service now: on this device, signed in (else
  // a sign-in starts) and not refused a sign-in before.
  bool mayReachService(const std::string& call);

  HostPort& port_;
  const SettingsView& settings_;
  std::shared_ptr<IPlayGamesClient> client_;
};

} // namespace services
