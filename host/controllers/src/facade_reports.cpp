// What games report and request of the host's services that the host asks
// for as well: state reports and their fan-out, interstitials and
// achievements. On the desktop the ad and game services are stood in for by
// test messages.
#include "host/controllers/host_facade.hpp"

#include "host/core/app_context.hpp"
#include "host/core/game_config.hpp"
#include "host/controllers/game_wrapper.hpp"
#include "host/core/host_services.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/core/settings.hpp"

#include <algorithm>
#include <cctype>

namespace host {

void HostFacade::debugAndLog(const std::string& text) const {
  QFGameWrapper::debug(text);
  wrapper_->log(text, 0);
}

bool HostFacade::standInOnDesktop(const std::string& testingMessage) const {
  if (wrapper_->session().context()->getPlatformName() != "desktop") return false;
  GameConfig::set("testingMessage", testingMessage);
  if (services_.overlays) services_.overlays->checkOverlaysWithGameLocation("message");
  return true;
}

void HostFacade::reportGameState(const std::string& gameState) {
  debugAndLog("Game state is:" + gameState);
  if (gameState == "main_menu" && GameConfig::get("showAdOnMainMenu") == "true") showAdvertisement("main_menu_auto_ad");
  if (gameState == "game_end" && services_.interstitialAdManager) services_.interstitialAdManager->gameEnd();
  if (gameState == "level_end") grantAchievement("level_end");
  if (ALSettings::has("zpk") && services_.murvane) services_.murvane->reportGameState(gameState);
  if (services_.retention) services_.retention->receiveGameState(gameState);
  if (services_.interstitialAdManager) services_.interstitialAdManager->receiveGameState(gameState);
  if (services_.overlays) services_.overlays->checkOverlaysWithGameLocation(gameState);
  QFGameWrapper::debug("Checking Quicklaunch Manager");
  if (services_.quickLaunch) services_.quickLaunch->checkOverlaysWithGameLocation(gameState);
  if (auto games = services_.gameServicesAPI) {
    QFGameWrapper::debug("Passing the game state to GameServices of:" + games->getName());
    games->receiveGameState(gameState);
  }
  QFGameWrapper::debug("End of receive game state.");
}

void HostFacade::showAdvertisement(const std::string& location, const std::string&) {
  QFGameWrapper::debug("show advertisement:" + location);
  wrapper_->log("Calling show advertisment with location: " + location, 0);
  if (standInOnDesktop("Full screen ad called with location:\n" + location +
                       "\n\nThe actual ad system used will change over time. We monitor and adjust to run the best "
                       "performing networks."))
    return;
  if (services_.interstitialAdManager) services_.interstitialAdManager->showAd(location);
}

void HostFacade::grantAchievement(const std::string& aId) {
  std::string id = aId;
  std::erase_if(id, [](unsigned char c) { return std::isspace(c); });
  debugAndLog("achievement granted:" + id);
  if (standInOnDesktop("Achievement granted with id:\n" + id +
                       "\n\nThe actual achievement system used will vary by environment."))
    return;
  if (services_.gameServicesAPI) services_.gameServicesAPI->grantAchievement(id);
}

} // namespace host
