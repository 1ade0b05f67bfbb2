#pragma once
// Rewards through the publisher's rewards extension: an award every period
// (setting `lts`, sub-key `timer`; 120000 ms by default), one at every level
// end, and a rewards button at the main menu that opens the rewards page.
#include "services/gameservices/i_game_services_api.hpp"
#include "services/bridges/lootsie_extension.hpp"

#include "qf/timers.hpp"

#include <memory>
#include <optional>

namespace services {

class GameServicesManager;
class HostPort;
class RewardsButton;
class SettingsView;

class LootsieService : public IGameServicesAPI {
public:
  static constexpr std::int64_t TIMER_DELAY = 120000;

  // Made, initialised and registered with `manager`.
  static std::shared_ptr<LootsieService> create(GameServicesManager& manager, HostPort& port,
                                                const SettingsView& settings);
  ~LootsieService() override;
  LootsieService(const LootsieService&) = delete;
  LootsieService& operator=(const LootsieService&) = delete;

  void initialize() override;
  std::string getName() override { return "lootsie"; }
  void displayAchievements() override;
  void grantAchievement(const std::string& achievementId) override;
  void receiveGameState(const std::string& gameState) override;

  // On: a full period before the next award. Nothing without a timer.
  void toggleTimer(bool on);
  std::int64_t awardPeriod() const { return period_; }
  RewardsButton* button() { return button_.get(); }

private:
  LootsieService(HostPort& port, const SettingsView& settings);
  void award(const std::string& achievementId);
  void openRewards();

  HostPort& port_;
  const SettingsView& settings_;
  LootsieExtension extension_;
  std::int64_t period_ = TIMER_DELAY;
  std::optional<qf::TimerId> awardTimer_;
  std::unique_ptr<RewardsButton> button_;
};

} // namespace services
