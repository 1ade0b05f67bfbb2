#pragma once
// The game-services object of the host: hands every call to each provider
// that registered with it, first registered first. Each forwarded
// call is traced (category "services") with the providers it reached.
#include "services/gameservices/i_game_services_api.hpp"

#include <memory>
#include <vector>

namespace services {

class GameServicesManager : public IGameServicesAPI {
public:
  GameServicesManager() = default;
  GameServicesManager(const GameServicesManager&) = delete;
  GameServicesManager& operator=(const GameServicesManager&) = delete;

  // Each provider calls this on the manager it is handed as the last step of
  // its making. The list only grows: a provider added twice is called twice.
  void addProvider(std::shared_ptr<IGameServicesAPI> gameService);

  std::vector<std::shared_ptr<IGameServicesAPI>> activeServices;

  // Each provider initialises itself while it is made, so this reaches none.
  void initialize() override {}
  // Asks no provider.
  std::string getName() override { return "Game Service Manager"; }
  void openOverlay() override;
  void displayScoreboard(const std::string& scoreboardId) override;
  void hideScoreboard() override;
  void submitScore(const std::string& scoreboardId, double score, const std::string& extra = "") override;
  void displayAchievements() override;
  void grantAchievement(const std::string& achievementId) override;
  // True when any provider says so; every provider is asked, even after a yes.
  bool hasAchievement(const std::string& achievementId) override;
  void receiveGameState(const std::string& gameState) override;
  // True when any provider wants interstitials held back; every one is asked.
  bool disableAds() override;

private:
  template <class Call> void forward(const std::string& call, Call&& each);
  template <class Ask> bool anyOf(const std::string& question, Ask&& ask);

  // Taken once at registration, so tracing a call asks no provider anything.
  std::vector<std::string> providerNames_;
};

} // namespace services
