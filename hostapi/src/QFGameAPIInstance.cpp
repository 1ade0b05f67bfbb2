// The instance operations: game messages, calls by name with their result
// conversions, and the records of every listener added through the API.
#include "class_state.hpp"

namespace QF_HOSTAPI_NS {

using detail::apiCall;
using detail::classState;

// Removal goes through removeSuperListener because removeEventListener would also erase records
// from the list that the caller is emptying. The check by type covers duplicates: when two records
// name one listener, the first may already have removed it. Clearing target last makes a repeated
// dispose do nothing.
void QFGameAPIInstance::ListenerContainer::dispose() {
  if (target && target->hasEventListener(type)) target->removeSuperListener(type, listener, useCapture);
  type.clear();
  listener = {};
  target = nullptr;
}

QFGameAPIInstance::QFGameAPIInstance(qf::Stage* stage, std::string gameId)
    : stage_(stage), gameId_(std::move(gameId)) {}

QFGameAPIInstance::~QFGameAPIInstance() = default;

// The game id goes out with every message sent here. Before the host has called containerReady
// this throws the not-ready error.
void QFGameAPIInstance::send(const char* type, qf::List args) const {
  detail::containerDispatch(type, gameId_, std::move(args));
}

// ---- handshake ----

void QFGameAPIInstance::gameReady() {
  // Repeated calls end here, so the game side announces at most once while the flag stays set. The
  // flag is raised before the announcement, which means a listener calling gameReady again returns
  // at once.
  if (classState.isGameReady) return;
  classState.isGameReady = true;
  if (classState.isContainerReady) announceReady();
}

bool QFGameAPIInstance::isContainerReady() const { return classState.isContainerReady; }

// Needs an instance owned by a shared pointer, as create provides, since shared_from_this fails
// without one.
void QFGameAPIInstance::announceReady() {
  // A CONTAINER_READY listener may quit the game and so drop the instance.
  auto self = shared_from_this();
  // Listeners run before the host is told, so whatever they send reaches the host ahead of
  // "qfGameReady".
  dispatchEvent(QFGameEvent(QFGameEvent::CONTAINER_READY));
  send(detail::CMD_GAME_READY);
}

// ---- game messages ----

void QFGameAPIInstance::log(const std::string& text) { send(detail::CMD_LOG, {text}); }
// Like the other game messages in this group, this goes through send and so throws if the
// container is not ready. The operations by name further down do not raise in that state.
void QFGameAPIInstance::setFrameRate(double frameRate) { send(detail::CMD_SET_FRAME_RATE, {frameRate}); }
void QFGameAPIInstance::setStageQuality(const std::string& quality) {
  send(detail::CMD_SET_STAGE_QUALITY, {quality});
}
void QFGameAPIInstance::changeProfile() { send(detail::CMD_CHANGE_PROFILE); }
void QFGameAPIInstance::showLeaderboard(const std::string& leaderboardName) {
  send(detail::CMD_SHOW_LEADERBOARD, {leaderboardName});
}
void QFGameAPIInstance::openAppPurchagePage(const std::string& packageId) {
  send(detail::CMD_OPEN_APP_PURCHASE_PAGE, {packageId});
}
void QFGameAPIInstance::showAd(double x, double y) { send(detail::CMD_SHOW_AD, {x, y}); }
void QFGameAPIInstance::removeAd() { send(detail::CMD_REMOVE_AD); }
void QFGameAPIInstance::showNextAd() { send(detail::CMD_SHOW_NEXT_AD); }
void QFGameAPIInstance::customCommand(const std::string& command) { send("customCommand", {command}); }
void QFGameAPIInstance::showMoreGames() { send(detail::CMD_SHOW_MORE_GAMES); }
void QFGameAPIInstance::requestPause() { send(detail::CMD_PAUSE_GAME); }
void QFGameAPIInstance::requestResume() { send(detail::CMD_RESUME_GAME); }
void QFGameAPIInstance::requestQuit() { send(detail::CMD_QUIT_GAME); }

// The type is checked before anything is sent, so an unknown type throws the stat error even when
// the container is not ready yet. The host receives name, value, showLeaderboard and type in that
// order.
void QFGameAPIInstance::submitStat(const std::string& name, int value, bool showLeaderboard, const std::string& type) {
  if (type != STAT_TYPE_MAX && type != STAT_TYPE_MIN && type != STAT_TYPE_REPLACE)
    throw QFGameAPIError("Invalid stat type.  Valid types are QFGameAPI.STAT_TYPE_MIN, QFGameAPI.STAT_TYPE_MAX, "
                         "QFGameAPI.STAT_TYPE_REPLACE");
  send(detail::CMD_RECEIVE_STAT, {name, value, showLeaderboard, type});
}

// ---- host operations by name ----

bool QFGameAPIInstance::isPackageInstalled(const std::string& packageId) {
  // With no host object, or one that lacks the operation, the flag is whatever toFlag makes of a
  // null value; the game cannot tell that apart from a real answer.
  return apiCall("isPackageInstalled", {packageId}).toFlag();
}
bool QFGameAPIInstance::usingGameServices() { return apiCall("usingGameServices").toFlag(); }
std::optional<std::string> QFGameAPIInstance::getGameServicesName() {
  return apiCall("getGameServicesName").toTextOrNull();
}
// The answer is discarded here and in the other void operations, so the game gets no sign of
// whether the host acted.
void QFGameAPIInstance::displayScoreboard(const std::string& scoreboardId) {
  apiCall("displayScoreboard", {scoreboardId});
}
void QFGameAPIInstance::hideScoreboard() { apiCall("hideScoreboard"); }
void QFGameAPIInstance::submitScore(const std::string& scoreboardId, double score, const std::string& extra) {
  apiCall("submitScore", {scoreboardId, score, extra});
}
void QFGameAPIInstance::grantAchievement(const std::string& achievementId) {
  apiCall("grantAchievement", {achievementId});
}
void QFGameAPIInstance::showAchievements() { apiCall("showAchievements"); }
bool QFGameAPIInstance::hasAchievement(const std::string& achievementId) {
  return apiCall("hasAchievement", {achievementId}).toFlag();
}
void QFGameAPIInstance::initChartBoost(const std::string& appId, const std::string& appSignature) {
  apiCall("initChartBoost", {appId, appSignature});
}
void QFGameAPIInstance::chartBoostShowInterstitial(const std::string& location) {
  apiCall("chartBoostShowInterstitial", {location});
}
void QFGameAPIInstance::chartBoostShowMoreApps() { apiCall("chartBoostShowMoreApps"); }
// The host knows this operation as "showAdvertisement", not by the method's name.
void QFGameAPIInstance::show3rdPartyAd(const std::string& location, const std::string& extraData) {
  apiCall("showAdvertisement", {location, extraData});
}
// textOnly accepts a text answer and nothing else: a number or flag from the host becomes an empty
// optional instead of being turned into text.
std::optional<std::string> QFGameAPIInstance::getFilePath(const std::string& filename) {
  return detail::textOnly(apiCall("getFilePath", {filename}));
}
#if QF_HOSTAPI_V2
// The same strict rule applies as for file paths, so a variable the host answers as a number reads
// as absent.
std::optional<std::string> QFGameAPIInstance::getConfigVariable(const std::string& varName) {
  return detail::textOnly(apiCall("getConfigVariable", {varName}));
}
void QFGameAPIInstance::reportGameState(const std::string& gameState) { apiCall("reportGameState", {gameState}); }
#endif
void QFGameAPIInstance::initPocketChange(const std::string& id) { apiCall("initPocketChange", {id}); }
void QFGameAPIInstance::showRewardScreen() { apiCall("showRewardScreen"); }
void QFGameAPIInstance::showShopScreen() { apiCall("showShopScreen"); }
void QFGameAPIInstance::showMorePocketChangeGames() { apiCall("showMorePocketChangeGames"); }
void QFGameAPIInstance::showRewardsOverlay(const std::string& first, const std::string& second) {
  apiCall("showRewardsOverlay", {first, second});
}
void QFGameAPIInstance::hideRewardsOverlay() { apiCall("hideRewardsOverlay"); }

// ---- listeners ----

void QFGameAPIInstance::addEventListener(const std::string& type, qf::EventListener listener, bool useCapture,
                                         int priority, bool weakReference) {
  // The qualified call reaches the dispatcher; unqualified it would recurse. It must come before
  // the record is made, because that step moves the listener away and leaves nothing to register.
  qf::EventDispatcher::addEventListener(type, listener, useCapture, priority, weakReference);
  // One record per call, also for a listener the dispatcher already had.
  activeListeners_.push_back({type, std::move(listener), useCapture, this});
}

void QFGameAPIInstance::removeEventListener(const std::string& type, const qf::EventListener& listener,
                                            bool useCapture) {
  qf::EventDispatcher::removeEventListener(type, listener, useCapture);
  // Every matching record goes, not just one: after three identical adds there are three records,
  // and a single removal clears them all. Priority is not recorded, so it plays no part in the
  // match.
  std::erase_if(activeListeners_, [&](const ListenerContainer& r) { return r.equals(type, listener, useCapture); });
}

// Removes from the dispatcher alone and leaves activeListeners_ untouched, which is what
// ListenerContainer::dispose relies on.
void QFGameAPIInstance::removeSuperListener(const std::string& type, const qf::EventListener& listener,
                                            bool useCapture) {
  qf::EventDispatcher::removeEventListener(type, listener, useCapture);
}

// Works from the newest record back, so listeners added as A, B, C go in the order C, B, A.
// Afterwards the instance can take new listeners.
void QFGameAPIInstance::dispose() {
  while (!activeListeners_.empty()) {
    // The record leaves the list before it is disposed, so the list never holds a half-cleared
    // entry and a nested dispose would simply continue with the rest.
    ListenerContainer record = std::move(activeListeners_.back());
    activeListeners_.pop_back();
    record.dispose();
  }
  activeListeners_.shrink_to_fit();
}

} // namespace QF_HOSTAPI_NS
