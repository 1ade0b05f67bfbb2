// What games report and request of the host's services: state reports and
// their fan-out, interstitials, scores and achievements. On the desktop the
// ad and game services are stood in for by test messages.
#include "host/game_wrapper.hpp"

#include "ads/i_interstitial_ad_manager.hpp"
#include "ads/reward_ad_manager_murvane.hpp"
#include "host/app_context.hpp"
#include "host/game_config.hpp"
#include "host/qf_game_wrapper.hpp"
#include "host/settings.hpp"
#include "services/i_game_services_api.hpp"
#include "services/overlay_manager.hpp"
#include "services/quick_launch_manager.hpp"
#include "services/retention_manager.hpp"

#include <algorithm>
#include <cctype>

namespace host {
namespace {

void debugAndLog(GameWrapper& wrapper, const std::string& text) {
  QFGameWrapper::debug(text);
  wrapper.log(text, 0);
}

} // namespace

// Decides whether a request ends in a test message or goes on to the real service. The context
// must be set, as it is read without a check.
bool GameWrapper::inDesktopContext() const { return context_->getPlatformName() == "desktop"; }

// The text is stored before the overlays are checked, so it is in place by the time they look.
void GameWrapper::showTestingMessage(const std::string& text) {
  GameConfig::set("testingMessage", text);
  services::OverlayManager::checkOverlaysWithGameLocation("message");
}

// Runs the host's own reactions first, then passes the state on in a fixed order. The reactions go
// through the public methods below, so they follow the desktop rule too: there "main_menu" with
// showAdOnMainMenu set to "true" leads to a test message, not an advertisement, and the state is
// still passed on afterwards.
void GameWrapper::reportGameState(const std::string& gameState) {
  debugAndLog(*this, "Game state is:" + gameState);
  // A reference, not a copy: each test below sees the manager that is set at that moment.
  const auto& interstitials = QFGameWrapper::interstitialAdManager;
  if (gameState == "main_menu" && GameConfig::get("showAdOnMainMenu") == "true") showAdvertisement("main_menu_auto_ad");
  if (gameState == "game_end" && interstitials) interstitials->gameEnd();
  if (gameState == "level_end") grantAchievement("level_end");
  if (ALSettings::has("zpk")) {
    // The cast gives null both when no reward manager is set and when it is one of another type;
    // the report is then skipped.
    if (auto murvane = std::dynamic_pointer_cast<ads::RewardAdManagerMurvane>(QFGameWrapper::rewardAdManager))
      murvane->reportGameState(gameState);
  }
  services::RetentionManager::receiveGameState(gameState);
  if (interstitials) interstitials->receiveGameState(gameState);
  services::OverlayManager::checkOverlaysWithGameLocation(gameState);
  QFGameWrapper::debug("Checking Quicklaunch Manager");
  services::QuickLaunchManager::checkOverlaysWithGameLocation(gameState);
  if (gameServicesAPI) {
    QFGameWrapper::debug("Passing the game state to GameServices of:" + gameServicesAPI->getName());
    gameServicesAPI->receiveGameState(gameState);
  }
  QFGameWrapper::debug("End of receive game state.");
}

// The second argument is not used. Off the desktop, a missing manager means that nothing is shown,
// and the caller is not told.
void GameWrapper::showAdvertisement(const std::string& location, const std::string&) {
  QFGameWrapper::debug("show advertisement:" + location);
  log("Calling show advertisment with location: " + location, 0);
  if (inDesktopContext()) {
    showTestingMessage("Full screen ad called with location:\n" + location +
                       "\n\nThe actual ad system used will change over time. We monitor and adjust to run the best "
                       "performing networks.");
    return;
  }
  if (QFGameWrapper::interstitialAdManager) QFGameWrapper::interstitialAdManager->showAd(location);
}

// Takes the same path as any other advertisement, the desktop message included.
void GameWrapper::chartBoostShowInterstitial(const std::string& location) { showAdvertisement(location, ""); }

bool GameWrapper::usingGameServices() { return gameServicesAPI != nullptr; }

// "none" stands for no service; usingGameServices is the plain test for one.
std::string GameWrapper::getGameServicesName() { return gameServicesAPI ? gameServicesAPI->getName() : "none"; }

void GameWrapper::displayScoreboard(const std::string& scoreboardId) {
  debugAndLog(*this, "DisplayScoreboard: " + scoreboardId);
  if (inDesktopContext()) {
    showTestingMessage("Display Leaderboard with id:\n" + scoreboardId +
                       "\n\nThe actual leaderboard system used will vary by environment.");
    return;
  }
  if (gameServicesAPI) gameServicesAPI->displayScoreboard(scoreboardId);
}

// Has no desktop branch: the test message that displayScoreboard puts up there is not taken down
// here.
void GameWrapper::hideScoreboard() {
  if (gameServicesAPI) gameServicesAPI->hideScoreboard();
}

// The formatted score serves the log and the test message only; the service gets the number
// itself. The extra text goes to the service alone, so on the desktop it is not used.
void GameWrapper::submitScore(const std::string& scoreboardId, double score, const std::string& extra) {
  std::string points = qf::formatNumber(score);
  const std::string hint = "If you want to display a leaderboard you must call displayScoreboard";
  log("Submitting score of:" + points + "\n with leaderboard id:\n" + scoreboardId + "\n" + hint, 0);
  QFGameWrapper::debug("Submitting score of:" + points + "\n with leaderboard id:" + scoreboardId + hint);
  if (inDesktopContext()) {
    showTestingMessage("Submitting score of:" + points + "\n with leaderboard id:" + scoreboardId + "\n\n " + hint);
    return;
  }
  if (gameServicesAPI) gameServicesAPI->submitScore(scoreboardId, score, extra);
}

void GameWrapper::showAchievements() {
  if (gameServicesAPI) gameServicesAPI->displayAchievements();
}

void GameWrapper::grantAchievement(const std::string& aId) {
  std::string id = aId;
  // Removes white space inside the id as well as around it: " first win " becomes "firstwin". The
  // log, the test message and the service all get this form.
  std::erase_if(id, [](unsigned char c) { return std::isspace(c); });
  debugAndLog(*this, "achievement granted:" + id);
  if (inDesktopContext()) {
    showTestingMessage("Achievement granted with id:\n" + id +
                       "\n\nThe actual achievement system used will vary by environment.");
    return;
  }
  if (gameServicesAPI) gameServicesAPI->grantAchievement(id);
}

// False when there is no service. The id is passed on as given, whereas grantAchievement strips it
// first: after granting "first win", the id the service was handed is "firstwin".
bool GameWrapper::hasAchievement(const std::string& achievementId) {
  return gameServicesAPI && gameServicesAPI->hasAchievement(achievementId);
}

} // namespace host
