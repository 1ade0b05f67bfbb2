// What games report and request of the host's services that the host asks
// for as well: state reports and their fan-out, interstitials and
// achievements. On the desktop the ad and game services are stood in for by
// test messages.
#include "host/controllers/host_facade.hpp"

#include "host/core/app_context.hpp"
#include "host/core/game_config.hpp"
#include "host/controllers/game_session.hpp"
#include "host/core/host_services.hpp"
#include "host/core/settings.hpp"

#include <algorithm>
#include <cctype>

namespace host {

void HostFacade::debugAndLog(const std::string& text) const {
  debug(text);
  log(text, 0);
}

// True tells the caller that the call has been dealt with, so it returns before reaching the real
// service. That holds even without an overlay service: the text is then stored and no check is
// made.
bool HostFacade::standInOnDesktop(const std::string& testingMessage) const {
  if (parts_->session.context()->getPlatformName() != "desktop") return false;
  parts_->run.gameConfig.set("testingMessage", testingMessage);
  if (auto& overlays = services().overlays) overlays->checkOverlaysWithGameLocation("message");
  return true;
}

// Hands one state to each service present, in a fixed order, after the host's own reactions. Those
// come first, so on the desktop "level_end" has grantAchievement store its test text and check the
// overlays for "message" before they are checked for "level_end" itself.
void HostFacade::reportGameState(const std::string& gameState) {
  HostServices& slots = services();
  debugAndLog("Game state is:" + gameState);
  if (gameState == "main_menu" && gameConfig().get("showAdOnMainMenu") == "true") showAdvertisement("main_menu_auto_ad");
  // The interstitial manager hears of a finished game twice: gameEnd here, then the state itself
  // further down.
  if (gameState == "game_end" && slots.interstitialAdManager) slots.interstitialAdManager->gameEnd();
  if (gameState == "level_end") grantAchievement("level_end");
  if (parts_->run.settings.has("zpk") && slots.murvane) slots.murvane->reportGameState(gameState);
  if (slots.retention) slots.retention->receiveGameState(gameState);
  if (slots.interstitialAdManager) slots.interstitialAdManager->receiveGameState(gameState);
  if (slots.overlays) slots.overlays->checkOverlaysWithGameLocation(gameState);
  debug("Checking Quicklaunch Manager");
  if (slots.quickLaunch) slots.quickLaunch->checkOverlaysWithGameLocation(gameState);
  // Copied out of the slot, so both calls below go to the same service.
  if (auto games = slots.gameServicesAPI) {
    debug("Passing the game state to GameServices of:" + games->getName());
    games->receiveGameState(gameState);
  }
  debug("End of receive game state.");
}

// The second argument is not used.
void HostFacade::showAdvertisement(const std::string& location, const std::string&) {
  debug("show advertisement:" + location);
  log("Calling show advertisment with location: " + location, 0);
  if (standInOnDesktop("Full screen ad called with location:\n" + location +
                       "\n\nThe actual ad system used will change over time. We monitor and adjust to run the best "
                       "performing networks."))
    return;
  if (auto& interstitials = services().interstitialAdManager) interstitials->showAd(location);
}

void HostFacade::grantAchievement(const std::string& aId) {
  std::string id = aId;
  // White space is dropped anywhere in the id, so "level 1 done" is granted as "level1done". The
  // parameter is unsigned char because isspace is undefined for negative values, which a plain
  // char can hold.
  std::erase_if(id, [](unsigned char c) { return std::isspace(c); });
  debugAndLog("achievement granted:" + id);
  if (standInOnDesktop("Achievement granted with id:\n" + id +
                       "\n\nThe actual achievement system used will vary by environment."))
    return;
  if (auto& games = services().gameServicesAPI) games->grantAchievement(id);
}

} // namespace host
