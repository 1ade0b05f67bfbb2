#pragma once
// Leaderboards, achievements and rewards services, behind one contract.
// A provider does nothing (and answers false) for what it does not override.
#include <string>

namespace services {

class IGameServicesAPI {
public:
  virtual ~IGameServicesAPI() = default;
  virtual void initialize() {}
  virtual std::string getName() = 0;
  virtual void openOverlay() {}
  virtual void displayScoreboard(const std::string& /*scoreboardId*/) {}
  virtual void hideScoreboard() {}
  virtual void submitScore(const std::string& /*scoreboardId*/, double /*score*/, const std::string& /*extra*/ = "") {}
  virtual void displayAchievements() {}
  virtual void grantAchievement(const std::string& /*achievementId*/) {}
  virtual bool hasAchievement(const std::string& /*achievementId*/) { return false; }
  // A game state, or the host's own "more_games".
  virtual void receiveGameState(const std::string& /*gameState*/) {}
  // True while the provider wants interstitials suppressed.
  virtual bool disableAds() { return false; }
};

} // namespace services
