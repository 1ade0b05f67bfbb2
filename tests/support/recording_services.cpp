/*
 * Turns calls into text and keeps them for a test to read. An override makes strings of its
 * arguments and hands them to record, which adds the slot name and forwards to CallLog::add.
 * Results come from public fields a test can set beforehand, or from fixed text. Recording is the
 * first step, ahead of any answer or throw, so a call that fails still appears in the log.
 * Settings::get stands apart: it looks up its map and records nothing.
 */
#include "recording_services.hpp"

#include "ads/contracts/ad_network_base.hpp"

#include "qf/log.hpp"

#include <stdexcept>

namespace fakes {

// Builds the line in one string: slot "murvane", operation "reportGameState" and argument "menu"
// give "murvane.reportGameState(menu)", and no arguments give "()". Arguments go in as they are,
// without quotes or escapes, so one that holds ", " reads like two.
void CallLog::add(std::string_view slot, std::string_view operation, std::initializer_list<std::string> args) {
  std::string call = std::string(slot) + "." + std::string(operation) + "(";
  // Stays true until one argument is written, so separators fall between arguments: "a" and "b"
  // give "a, b".
  bool first = true;
  for (const std::string& arg : args) {
    if (!first) call += ", ";
    call += arg;
    first = false;
  }
  call += ")";
  // Also in the trace, so a test can place a call among the host's lines.
  qf::trace::write("fake", call);
  // The move comes last because the trace above still needs the text.
  calls_.push_back(std::move(call));
}

// A plain text match from the first character, returning copies in call order. A call shorter than
// the prefix does not match, and an empty prefix returns the whole log.
// "tracking.trackCustomEvent" also finds trackCustomEventWithParams; end the prefix with "(" to
// get one operation alone.
std::vector<std::string> CallLog::of(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const std::string& call : calls_)
    if (call.compare(0, prefix.size(), prefix) == 0) out.push_back(call);
  return out;
}

// A string literal given to text() lands here, since pointer to bool is a standard conversion and
// beats those to the class types; it would be written as "true".
std::string text(bool flag) { return flag ? "true" : "false"; }
std::string text(double number) { return qf::formatNumber(number); }
// An absent value and the string "null" give the same text, while an empty string leaves an empty
// argument.
std::string text(const std::optional<std::string>& maybe) { return maybe ? *maybe : "null"; }
std::string text(const qf::Value& value) { return value.debugString(); }

void InterstitialAdManager::showAd(const std::string& location, bool forcedView) {
  record("showAd", {location, text(forcedView)});
}
void InterstitialAdManager::receiveGameState(const std::string& gameState) { record("receiveGameState", {gameState}); }
void InterstitialAdManager::gameEnd() { record("gameEnd"); }
void InterstitialAdManager::includeAdProvider(std::shared_ptr<ads::AdNetworkBase> adProvider) {
  // The name is read before the move, which leaves adProvider empty. The pointer is followed
  // without a check, so it must not be null.
  record("includeAdProvider", {adProvider->networkName});
  providers.push_back(std::move(adProvider));
}
void InterstitialAdManager::showBackupAd() { record("showBackupAd"); }

// The arguments affect the log but not the answer: this query and the filtered one both return
// videoAvailable.
bool RewardAdManager::isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                               const std::string& bonusOffer, const std::string& bonusConfirmation) {
  record("isRewardedVideoAvailable", {videoType, videoTitle, bonusOffer, bonusConfirmation});
  return videoAvailable;
}
bool RewardAdManager::isRewardedVideoAvailableFiltered(const std::string& videoType, const Filter& filter) {
  record("isRewardedVideoAvailableFiltered", {videoType, text(filter)});
  return videoAvailable;
}
void RewardAdManager::pause() { record("pause"); }
void RewardAdManager::resume() { record("resume"); }
void RewardAdManager::requestRewardedVideo() { record("requestRewardedVideo"); }
void RewardAdManager::requestRewardedVideoFiltered(const std::string& videoType, const Filter& filter) {
  record("requestRewardedVideoFiltered", {videoType, text(filter)});
}
// A function has no text of its own, so the log shows whether it was valid. It is neither kept nor
// called here.
void RewardAdManager::supplyRewardUI(const qf::Function& showFunction) {
  record("supplyRewardUI", {text(showFunction.valid())});
}
void RewardAdManager::listenForCurrencyEvent(const qf::Function& currencyFunction) {
  record("listenForCurrencyEvent", {text(currencyFunction.valid())});
}
void RewardAdManager::customOptIn(bool optIn) { record("customOptIn", {text(optIn)}); }
void RewardAdManager::customOptInFiltered(bool optIn, const Filter& filter) {
  record("customOptInFiltered", {text(optIn), text(filter)});
}
// Works like the interstitial manager's method but fills this manager's own list, so a test can
// tell which manager received an adapter.
void RewardAdManager::includeAdProvider(std::shared_ptr<ads::AdNetworkBase> adProvider) {
  record("includeAdProvider", {adProvider->networkName});
  providers.push_back(std::move(adProvider));
}
void RewardAdManager::videoSuccess() { record("videoSuccess"); }
void RewardAdManager::videoFail() { record("videoFail"); }
void RewardAdManager::showCurrencyOffer() { record("showCurrencyOffer"); }
// The flag is the fourth argument in the log, as in the signature: "(p, t, x, true, z)".
void RewardAdManager::changeMediabrixZone(const std::string& placement, const std::string& rewardTitle,
                                          const std::string& rewardText, bool useCustomUI, const std::string& zone) {
  record("changeMediabrixZone", {placement, rewardTitle, rewardText, text(useCustomUI), zone});
}

void Murvane::reportGameState(const std::string& gameState) { record("reportGameState", {gameState}); }
// Nothing is scheduled; a delay of 60 is just written as "60".
void Murvane::enableLocalNotificationWithDelay(const std::string& title, const std::string& message,
                                               int delaySeconds) {
  record("enableLocalNotificationWithDelay", {title, message, std::to_string(delaySeconds)});
}

// The line carries the position but not the banner it was meant for, since banners share one slot
// name.
void InGameAd::loadAndShowAd(int x, int y) { record("loadAndShowAd", {std::to_string(x), std::to_string(y)}); }
void InGameAd::showNextAd() { record("showNextAd"); }
void InGameAd::showAd() { record("showAd"); }
void InGameAd::hideAd() { record("hideAd"); }
void InGameAd::shutdownAd() { record("shutdownAd"); }

void OverlayManager::registerOverlay(const std::string& entry) { record("registerOverlay", {entry}); }
void OverlayManager::checkOverlaysWithGameLocation(const std::string& location) {
  record("checkOverlaysWithGameLocation", {location});
}
void OverlayManager::onActivate() { record("onActivate"); }

void RetentionManager::receiveGameState(const std::string& gameState) { record("receiveGameState", {gameState}); }
// The call is logged whether or not the sign-up is said to show.
bool RetentionManager::showEmailSignUpAd() {
  record("showEmailSignUpAd");
  return signUpShows;
}
void RetentionManager::sendEmail(const std::string& fromSource) { record("sendEmail", {fromSource}); }

void QuickLaunchManager::checkOverlaysWithGameLocation(const std::string& gameState) {
  record("checkOverlaysWithGameLocation", {gameState});
}

void GameServices::displayScoreboard(const std::string& scoreboardId) { record("displayScoreboard", {scoreboardId}); }
void GameServices::hideScoreboard() { record("hideScoreboard"); }
// The score goes through qf::formatNumber by way of text(double), so expected log lines must use
// that format.
void GameServices::submitScore(const std::string& scoreboardId, double score, const std::string& extra) {
  record("submitScore", {scoreboardId, text(score), extra});
}
void GameServices::displayAchievements() { record("displayAchievements"); }
void GameServices::grantAchievement(const std::string& achievementId) { record("grantAchievement", {achievementId}); }
// With failure set, the call is logged and then throws, whatever achieved holds.
bool GameServices::hasAchievement(const std::string& achievementId) {
  record("hasAchievement", {achievementId});
  if (failure) throw std::runtime_error(*failure);
  return achieved;
}
void GameServices::receiveGameState(const std::string& gameState) { record("receiveGameState", {gameState}); }
bool GameServices::disableAds() {
  record("disableAds");
  return adsDisabled;
}

void Coins::getCurrencySchemas() { record("getCurrencySchemas"); }
void Coins::loginFromDevice(const std::string& deviceId, int gameId) {
  record("loginFromDevice", {deviceId, std::to_string(gameId)});
}
void Coins::grantAppInstall(const std::string& appId) { record("grantAppInstall", {appId}); }
// The last two arguments tell whether the callbacks were valid, for example "(gold, 5, win, level,
// true, false)". Neither callback is kept or run, so code waiting for one hears nothing from this
// fake.
void Coins::grantCurrency(const std::string& currency, int amount, const std::string& reason,
                          const std::string& trigger, const qf::Function& onSuccess, const qf::Function& onFailed) {
  record("grantCurrency",
         {currency, std::to_string(amount), reason, trigger, text(onSuccess.valid()), text(onFailed.valid())});
}
// No balance is kept, so any amount is accepted and written as given, with its minus sign if it
// has one.
void Coins::spendCurrency(const std::string& currency, int amount, const std::string& reason,
                          const std::string& trigger, const qf::Function& onSuccess, const qf::Function& onFailed) {
  record("spendCurrency",
         {currency, std::to_string(amount), reason, trigger, text(onSuccess.valid()), text(onFailed.valid())});
}

void GameData::init(const std::string& gameId, const std::string& deviceId, const std::string& context,
                    bool comboGame) {
  record("init", {gameId, deviceId, context, text(comboGame)});
}
// The explicit bool picks text(bool) for the handlers. They are taken by value and dropped on
// return without being run.
void GameData::logStat(int stat, const std::string& data, Handler onSuccess, Handler onError) {
  record("logStat", {std::to_string(stat), data, text(bool(onSuccess)), text(bool(onError))});
}
void GameData::subscribe(const std::string& email, const std::string& name, Handler onSuccess, Handler onError) {
  record("subscribe", {email, name, text(bool(onSuccess)), text(bool(onError))});
}
void GameData::comboGameLoaded(const std::string& gameId) { record("comboGameLoaded", {gameId}); }
void GameData::unloadComboGame() { record("unloadComboGame"); }

void SharingManager::shareText(const std::string& title, const std::string& message) {
  record("shareText", {title, message});
}
// A null image is accepted and written as "false"; the log says nothing of the picture itself.
void SharingManager::shareImage(const std::shared_ptr<qf::BitmapData>& imageData, const std::string& title,
                                const std::string& message) {
  record("shareImage", {text(imageData != nullptr), title, message});
}

// The log order is id, delay, title, message, action, extra.
void Notifications::scheduleLocalNotification(const services::LocalNotification& n) {
  record("scheduleLocalNotification",
         {std::to_string(n.id), text(n.delaySeconds), n.title, n.message, n.action, text(n.extra)});
  // Since supported starts false, scheduling throws until a test sets it to true.
  if (!supported) throw std::runtime_error("local notifications are not supported");
}
void Notifications::startPushNotifications() { record("startPushNotifications"); }
// The channel is logged before the list is searched, so a refused one is still seen. The match is
// on the whole name: refusing "news" lets "news2" pass.
void Notifications::checkPollService(const std::string& channel, const std::string& context) {
  record("checkPollService", {channel, context});
  for (const std::string& refused : refusedChannels)
    if (refused == channel) throw std::runtime_error("Channel must be alphanumeric, no spaces, periods, symbols, etc.");
}

// Writes nothing to disk and reports "flushed" whatever space is asked for.
std::string DeviceStore::flush(int minDiskSpace) {
  record("flush", {std::to_string(minDiskSpace)});
  return "flushed";
}
void DeviceStore::dump() const { record("dump"); }

void TrackingManager::trackCustomEvent(const std::string& name) { record("trackCustomEvent", {name}); }
void TrackingManager::trackCustomEventWithParams(const std::string& event, const qf::Value& params) {
  record("trackCustomEventWithParams", {event, text(params)});
}
void TrackingManager::endSession() { record("endSession"); }

// Looks in the list and not on disk. With "a.png" listed, "a.png" gives "downloaded/a.png" and
// "b.png" comes back unchanged.
std::string FileStorage::getFilePath(const std::string& filename) {
  record("getFilePath", {filename});
  for (const std::string& name : downloaded)
    if (name == filename) return "downloaded/" + filename;
  return filename;
}

void HostPort::notifyGame(const std::string& event) { record("notifyGame", {event}); }
void HostPort::textDebug(const std::string& line) { record("textDebug", {line}); }
// No browser opens; the link is just logged.
void HostPort::openLink(const std::string& url) { record("openLink", {url}); }
// An unknown key gives nullopt, while a key stored with an empty value gives an empty string, so a
// caller can tell the two apart.
std::optional<std::string> Settings::get(std::string_view key) const {
  auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

// The banner list keeps a share of ownership, so a test can still inspect a banner after the host
// lets go of its own pointer. The same game id given twice makes two banners.
std::shared_ptr<InGameAd> RecordingServices::makeBanner(const std::string& gameId) {
  calls.add("banner", "make", {gameId});
  banners.push_back(std::make_shared<InGameAd>(calls));
  return banners.back();
}

} // namespace fakes
