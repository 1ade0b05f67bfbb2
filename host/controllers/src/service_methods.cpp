// The operations games call by name that forward to a service: installed
// packages, files and configuration, the device id, coins, statistics,
// rewarded videos, sharing, notifications and analytics.
#include "host/game_wrapper.hpp"

#include "ads/i_reward_ad_manager.hpp"
#include "ads/reward_ad_manager_murvane.hpp"
#include "host/app_controller.hpp"
#include "host/game_config.hpp"
#include "host/qf_game_wrapper.hpp"
#include "host/store_addresses.hpp"
#include "services/qf_game_data_api.hpp"
#include "services/sharing_manager.hpp"
#include "services/tracking_manager.hpp"
#include "services/wenx.hpp"
#include "services/wrapper_tools.hpp"

#include "qf/log.hpp"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// One of the maker's applications changed its package id; a device that
// lists the old id has it installed under the new one as well.
constexpr const char* RENAMED_PACKAGE_OLD = "com.quillfern.bubblepop";
constexpr const char* RENAMED_PACKAGE_NEW = "air.com.quillfern.bubble";

// Compares whole ids exactly, capitals included, one after another.
bool holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The statistics client reports through its own callbacks; the game's
// functions hear the reply object.
services::QFGameDataAPI::Handler toGame(const qf::Function& callback) {
  // An invalid function becomes an empty Handler, so the client can tell that nobody is listening.
  if (!callback.valid()) return {};
  // The closure holds its own copy of the function, since a reply may come after the caller's
  // reference is gone.
  return services::QFGameDataAPI::Handler([callback](const qf::Value& reply) { callback({reply}); });
}

// Logs the call under the method's name, then lends the manager. The pointer is null when none is
// set, so every caller tests it first, and it owns nothing: it is meant for use at once, not for
// keeping.
ads::IRewardAdManager* rewards(const char* method) {
  QFGameWrapper::debug(std::string("GameWrapper:") + method);
  return QFGameWrapper::rewardAdManager.get();
}

void noteAbsentCoins(const char* operation) { qf::log::info(std::string("absent: QFCoinsAPI ") + operation); }

} // namespace

// ---- installed packages ----

const std::vector<std::string>& GameWrapper::currentPackageList() {
  // The device is asked only while checkForPackages is set. The flag drops before the query, so a
  // failed query is not repeated at each lookup but waits until the flag is set again.
  if (checkForPackages) {
    checkForPackages = false;
    std::optional<std::vector<std::string>> ids = services::WrapperTools::getInstalledPackageIDs();
    // No answer and an empty list are treated alike, as a failed query; the ids given through
    // addFakePackageId() then stand in.
    usingInternalPackages_ = !ids || ids->empty();
    if (usingInternalPackages_) {
      QFGameWrapper::debug("error getting package");
    } else {
      // The new id is added and the old one kept, so a lookup of either succeeds. A device that
      // lists both ends up with the new one twice, which a membership test does not notice. This
      // must come before the list is moved from below.
      if (holds(*ids, RENAMED_PACKAGE_OLD)) ids->push_back(RENAMED_PACKAGE_NEW);
      installedPackages_ = std::move(ids);
    }
  }
  // In this method the flag becomes false only together with a filled installedPackages_, which
  // the dereference counts on. The result refers to a member that a later query may replace, so it
  // should be used at once and not stored.
  return usingInternalPackages_ ? internalPackageIds_ : *installedPackages_;
}

bool GameWrapper::isPackageInstalled(const std::string& gameId) {
  QFGameWrapper::debug("Looking for package:" + gameId);
  const std::vector<std::string>& ids = currentPackageList();
  // Accepts the id with "air." in front too: a search for "com.example.game" also finds
  // "air.com.example.game". It does not work the other way, so an id asked for with the prefix has
  // to be listed with it.
  bool found = holds(ids, gameId) || holds(ids, "air." + gameId);
  QFGameWrapper::debug(found ? "found it" : "not found");
  return found;
}

// Such ids count only while the device query has given no list; once there is a real list, they
// are not looked at. Adding the same id twice does no harm to a lookup.
void GameWrapper::addFakePackageId(const std::string& packageId) { internalPackageIds_.push_back(packageId); }

// ---- files, configuration, device ----

// Nothing is downloaded into application storage yet (the file cache comes
// with the host services), so the packaged name is always the answer.
std::string GameWrapper::getFilePath(const std::string& filename) { return filename; }

std::optional<std::string> GameWrapper::getConfigVariable(const std::string& varName) {
  return GameConfig::get(varName);
}

// A game gets "Unknown" in place of an empty id, so it need not test for one, but the text must
// not be taken as unique to a device.
std::string GameWrapper::getDeviceId() {
  std::string id = services::WENX::getWENX();
  return id.empty() ? "Unknown" : id;
}

// ---- coins: the coins client comes with the host services; until then no
// login happens, so nobody is logged in and every player is "Guest" ----

void GameWrapper::coinsInit(const std::string&, int) { noteAbsentCoins("init"); }

bool GameWrapper::coinsGetLoggedIn() { return false; }

std::string GameWrapper::coinsGetUsername() { return "Guest"; }

void GameWrapper::coinsGrant(const std::string&, int, const std::string&, const std::string&, const qf::Function&,
                             const qf::Function&) {
  noteAbsentCoins("grantCurrency");
}

void GameWrapper::coinsSpend(const std::string&, int, const std::string&, const std::string&, const qf::Function&,
                             const qf::Function&) {
  noteAbsentCoins("spendCurrency");
}

// ---- statistics and subscription ----

void GameWrapper::gamedataSubscribeEmail(const std::string& email, const std::string& name,
                                         const qf::Function& onSuccess, const qf::Function& onFailed) {
  // Either callback may be invalid: toGame() then passes an empty Handler in its place.
  services::QFGameDataAPI::subscribe(email, name, toGame(onSuccess), toGame(onFailed));
}

void GameWrapper::gamedataLogStat(int stat, const std::string& data, const qf::Function& onSuccess,
                                  const qf::Function& onFailed) {
  services::QFGameDataAPI::logStat(stat, data, toGame(onSuccess), toGame(onFailed));
}

// ---- rewarded videos: the reward manager decides; without one nothing happens ----

void GameWrapper::requestRewardedVideo() {
  if (auto* manager = rewards("requestRewardedVideo")) manager->requestRewardedVideo();
}

// An unset filter name is passed on unset; no default is chosen here.
void GameWrapper::requestRewardedVideoFiltered(const std::string& type, const std::optional<std::string>& filterName) {
  if (auto* manager = rewards("requestRewardedVideoFiltered")) manager->requestRewardedVideoFiltered(type, filterName);
}

bool GameWrapper::isRewardedVideoAvailable(const std::string& videoType, const std::string& title,
                                           const std::string& bonusOffer, const std::string& bonusConfirmation) {
  auto* manager = rewards("isRewardedVideoAvailable");
  // Without a manager the test stops at the null pointer and answers false, so a game may ask at
  // any time and simply hears that there is no video.
  return manager && manager->isRewardedVideoAvailable(videoType, title, bonusOffer, bonusConfirmation);
}

bool GameWrapper::isRewardedVideoAvailableFiltered(const std::string& videoType,
                                                   const std::optional<std::string>& filterName) {
  auto* manager = rewards("isRewardedVideoAvailableFiltered");
  return manager && manager->isRewardedVideoAvailableFiltered(videoType, filterName);
}

// Nothing is kept here: with no manager the function is dropped, and a manager set later will not
// know of it. The game would have to supply it again.
void GameWrapper::supplyRewardUI(const qf::Function& showFunction) {
  if (auto* manager = rewards("supplyRewardUI")) manager->supplyRewardUI(showFunction);
}

// The choice is likewise not remembered when there is no manager to take it.
void GameWrapper::customOptIn(bool optIn) {
  if (auto* manager = rewards("customOptIn")) manager->customOptIn(optIn);
}

void GameWrapper::customOptInFiltered(bool optIn, const std::optional<std::string>& filterName) {
  if (auto* manager = rewards("customOptInFiltered")) manager->customOptInFiltered(optIn, filterName);
}

void GameWrapper::changeMediabrixZone(const std::string& placement, const std::string& rewardTitle,
                                      const std::string& rewardText, bool useCustomUI, const std::string& zone) {
  if (auto* manager = rewards("changeMediabrixZone"))
    manager->changeMediabrixZone(placement, rewardTitle, rewardText, useCustomUI, zone);
}

// The function reaches only the manager in place at the time of the call.
void GameWrapper::listenForCurrencyEvent(const qf::Function& cFunction) {
  if (auto* manager = rewards("listenForCurrencyEvent")) manager->listenForCurrencyEvent(cFunction);
}

void GameWrapper::showCurrencyOffer() {
  if (auto* manager = rewards("showCurrencyOffer")) manager->showCurrencyOffer();
}

// ---- sharing, notifications, analytics ----

void GameWrapper::shareImage(const std::shared_ptr<qf::BitmapData>& imageData, const std::string& title,
                             const std::string& message) {
  QFGameWrapper::debug("GameWrapper: Sharing Image");
  services::SharingManager::shareImage(imageData, title, message);
}

void GameWrapper::shareText(const std::string& title, const std::string& message) {
  QFGameWrapper::debug("GameWrapper: Sharing Text");
  services::SharingManager::shareText(title, message);
}

void GameWrapper::scheduleLocalNotification(double time, const std::string& title, const std::string&) {
  // Only the publisher's mediation schedules notifications here; this
  // platform has no local-notification service of its own.
  if (!std::dynamic_pointer_cast<ads::RewardAdManagerMurvane>(QFGameWrapper::rewardAdManager)) return;
  // The fraction is cut off, not rounded: 90.9 becomes 90, and 0.5 becomes 0. The value has to fit
  // an int, as the conversion is undefined otherwise.
  int delaySeconds = int(std::trunc(time));
  QFGameWrapper::debug("Local notification through the mediation: " + title + " in " + std::to_string(delaySeconds) +
                       " s");
  qf::log::info("absent: Murvane enableLocalNotificationWithDelay " + std::to_string(delaySeconds));
}

// Only the event's name goes to the debug log; the parameters are passed on as they came, whatever
// kind of value they are.
void GameWrapper::logEvent(const std::string& event, const qf::Value& params) {
  QFGameWrapper::debug("GameWrapper::logEvent:: " + event);
  services::TrackingManager::trackCustomEventWithParams(event, params);
}

void GameWrapper::showMorePocketChangeGames() {
  // Goes through the controller instead of a service, with an empty first argument and the
  // alternate server's address.
  controller_.showMoreGames("", std::string(addresses::ALTERNATE_MORE_GAMES_SERVER));
}

// These five accept the call and do nothing, so a game that still makes one carries on. They have
// no result or callback through which it could learn that nothing happened.
void GameWrapper::initChartBoost(const std::string&, const std::string&) {}
void GameWrapper::chartBoostShowMoreApps() {}
void GameWrapper::initPocketChange(const std::string&) {}
void GameWrapper::showRewardScreen() {}
void GameWrapper::showShopScreen() {}

} // namespace host
