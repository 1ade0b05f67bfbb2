#pragma once
// Rewards through a service with sessions, achievements and a badge. While
// the service wants its badge shown it holds interstitials back, until the
// player has closed three presentations without claiming; a claim or a visit
// to the rewards portal lifts that limit again.
#include "services/gameservices/i_game_services_api.hpp"
#include "services/gameservices/rewards_client.hpp"

#include <functional>
#include <memory>

namespace services {

class GameServicesManager;
class HostPort;
class RewardsButton;
class SettingsView;

class SessionMService : public IGameServicesAPI {
public:
  // Asks the interstitial manager for a forced interstitial at a location.
  using ForcedInterstitial = std::function<void(const std::string& location)>;

  // Made and registered with `manager`, the service's app id being the
  // whole of setting `sem`; none (and nothing registered) when the service
  // is not on this device.
  static std::shared_ptr<SessionMService> create(GameServicesManager& manager, HostPort& port,
                                                 const SettingsView& settings, std::shared_ptr<ISessionMClient> client,
                                                 ForcedInterstitial showForcedInterstitial);
  ~SessionMService() override;
  SessionMService(const SessionMService&) = delete;
  SessionMService& operator=(const SessionMService&) = delete;

  std::string getName() override { return "sessionM"; }
  void grantAchievement(const std::string& achievementId) override;
  void receiveGameState(const std::string& gameState) override;
  bool disableAds() override;

  // Presentations closed without claiming since the last claim or portal visit.
  int rewardsClosed = 0;
  RewardsButton* button() { return button_.get(); }

private:
  SessionMService(HostPort& port, std::shared_ptr<ISessionMClient> client, ForcedInterstitial showForcedInterstitial);
  void start(const SettingsView& settings);
  void debug(const std::string& text) const;
  void userAction(ISessionMClient::UserAction action, const std::string& text);

  HostPort& port_;
  std::shared_ptr<ISessionMClient> client_;
  ForcedInterstitial showForcedInterstitial_;
  std::unique_ptr<RewardsButton> button_;
};

} // namespace services
