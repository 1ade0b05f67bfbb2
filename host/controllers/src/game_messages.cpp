// The game's messages: the host's own handling of each, then the hand-over
// to the controller; the in-game banner and the store pages they lead to.
#include "host/game_wrapper.hpp"

#include "ads/i_reward_ad_manager.hpp"
#include "host/app_context.hpp"
#include "host/app_controller.hpp"
#include "host/qf_game_wrapper.hpp"
#include "host/settings.hpp"
#include "services/i_game_services_api.hpp"
#include "services/qf_game_data_api.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"

#include <cmath>

namespace host {
namespace {

std::string textAt(const qf::List& args, std::size_t i) { return i < args.size() ? args[i].toString() : ""; }
// Whole numbers, cut toward zero; a missing one counts as 0.
int integerAt(const qf::List& args, std::size_t i) { return i < args.size() ? args[i].toInt() : 0; }

void debugAndLog(GameWrapper& wrapper, const std::string& text) {
  QFGameWrapper::debug(text);
  wrapper.log(text, 0);
}

} // namespace

void GameWrapper::onGameApiEvent(const std::string& type, const std::string& gameId, const qf::List& args) {
  qf::trace::write("game>host", type + " " + gameId + " " + qf::Value(args).debugString());
  if (type == CUSTOM_COMMAND) {
    std::string command = textAt(args, 0);
    log("API log:Custom Command:" + command, 0);
    QFGameWrapper::debug("Log From API:Custom Command:" + command);
    // No rate prompt exists on this platform, so "incrementRateBox" counts nothing.
    if (command == "show3rdpartyad") showAdvertisement("gameEndScreen");
  } else if (type == CMD_LOG) {
    QFGameWrapper::debug("Log From API:" + textAt(args, 0));
    log("API log:" + textAt(args, 0), 0);
  } else if (type == CMD_CHANGE_PROFILE) {
    log("onChangeProfile function", 0);
  } else if (type == CMD_SHOW_LEADERBOARD) {
    log("Show leaderboard command received for stat: " + textAt(args, 0), 0);
    if (gameServicesAPI) gameServicesAPI->displayScoreboard(textAt(args, 0));
  } else if (type == CMD_OPEN_APP_PURCHASE_PAGE) {
    log(textAt(args, 0), 0);
    onOpenAppPurchasePage(textAt(args, 0));
  } else if (type == CMD_SHOW_AD) {
    showInGameAd(integerAt(args, 0), integerAt(args, 1));
  } else if (type == CMD_RECEIVE_STAT) {
    log("Stat Received, Name:" + textAt(args, 0) + " value:" + std::to_string(integerAt(args, 1)) +
            " statType:" + textAt(args, 3),
        0);
  } else if (type == CMD_PAUSE_GAME) {
    notifyGame(CONTAINER_GAME_PAUSING);
    if (QFGameWrapper::rewardAdManager) QFGameWrapper::rewardAdManager->pause();
  } else if (type == CMD_RESUME_GAME) {
    notifyGame(CONTAINER_GAME_RESUMED);
    if (QFGameWrapper::rewardAdManager) QFGameWrapper::rewardAdManager->resume();
  } else if (type == CMD_GAME_READY) {
    gameReadyReceived_ = true;
    services::QFGameDataAPI::comboGameLoaded(gameId);
  } else if (type == CMD_QUIT_GAME) {
    services::QFGameDataAPI::unloadComboGame();
    log("Game Quit.", 0);
  }
  // "qfRemoveAd" and "qfShowNextAd" concern a banner, and the banner itself
  // comes with the advertising services; the frame-rate and quality requests
  // have no effect by design.
  signaller.dispatch(type);
}

void GameWrapper::showInGameAd(int x, int y) {
  QFGameWrapper* host = QFGameWrapper::instance;
  if (host && host->show3rdPartyWithInternal) {
    std::int64_t now = qf::Loop::instance().clock().nowMs();
    if (now > lastAdShown_ + BANNER_AD_GAP_MS) {
      showAdvertisement("synced with internall 300x250");
      lastAdShown_ = now;
    } else {
      QFGameWrapper::debug("Ad already shown within the last 45 seconds.");
    }
  }
  QFGameWrapper::debug("showing ad");
  // The game gives the banner's place in its own coordinates.
  auto onStage = [](double moduleOffset) { return int(std::floor(moduleOffset + 0.5)); };
  int atX = x + (gameLoader_ ? onStage(gameLoader_->x) : 0);
  int atY = y + (gameLoader_ ? onStage(gameLoader_->y) : 0);
  qf::log::info("absent: InGameAd " + ALSettings::applicationId() + " at " + std::to_string(atX) + "," +
                std::to_string(atY));
}

void GameWrapper::onOpenAppPurchasePage(const std::string& packageName) {
  debugAndLog(*this, "open app purchase with:" + packageName);
  if (!context_->useMoreGames) {
    controller_.showMoreGames();
    return;
  }
  for (const AppPurchasePageLinks& link : context_->directLinks) {
    if (link.packageName != packageName) continue;
    services::QFGameDataAPI::logStat(services::QFGameDataAPI::STAT_OPEN_APP_PURCHASE_PAGE, packageName);
    QFGameWrapper::debug("uri:" + link.url);
    context_->urlHandler->handleURL(SimpleURL::parseString(link.url));
    return;
  }
  debugAndLog(*this, "Unable to determine link URL when trying to open app purchase page for: " + packageName);
  if (context_->defaultDirectLink == "NA") return;
  std::string id = packageName;
  if (!id.empty() && id[0] == 'c') {
    QFGameWrapper::debug("Adding air.");
    id = "air." + id;
  }
  std::string link = context_->defaultDirectLink + id;
  QFGameWrapper::debug("Trying the default:" + link);
  // Only a link that already carries a query takes the referrer: appended to
  // a path (Samsung's, Synapsy's) it would name another product.
  if (context_->defaultDirectLink.find('?') != std::string::npos)
    link += "&referrer=utm_source%3D" + ALSettings::applicationId();
  context_->urlHandler->handleURL(SimpleURL::parseString(link));
}

} // namespace host
