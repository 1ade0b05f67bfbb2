/*
 * Wraps the native extension so that C++ callers use typed methods while the extension sees a
 * function name and a list of values. Outgoing requests pass through call(), directly or by way of
 * textCall() and flagCall(), which convert the result. Incoming status events take the opposite
 * path: the listener attached in the constructor hands them to handleStatusEvent(), which
 * translates them for the current dispatcher. Both directions depend on the one extension context,
 * and a dispatcher must be set before events can reach the game.
 */
#include "ads/murvane/murvane.hpp"

#include "qf/domain.hpp"
#include "qf/native_extension.hpp"

#include <stdexcept>

namespace ads {
namespace {

// Keeps absent and empty text apart: nullopt becomes a null value, while an empty string is still
// passed as text.
qf::Value arg(const Murvane::Text& text) { return text ? qf::Value(*text) : qf::Value(); }

} // namespace

Murvane::Murvane() {
  mMurvaneExtensionContext = qf::NativeExtension::create(EXTENSION_ID);
  // A missing extension leaves the context null for the life of the bridge, since nothing else
  // assigns it; no listener is attached then, so no events arrive either.
  if (!mMurvaneExtensionContext) return;
  // Runs before the listener is attached, so a status event delivered during this call does not
  // reach handleStatusEvent().
  mMurvaneExtensionContext->call("initialize");
  // The listener belongs to the host, whichever module's call made the bridge.
  qf::Domain::Scope hostCode(nullptr);
  // The handler captures a raw this, so it is valid only while this bridge lives. Copying is
  // deleted, which keeps a second object from sharing and disposing the same context.
  mMurvaneExtensionContext->on(qf::StatusEvent::STATUS, [this](qf::Event& event) {
    // Events of another type are ignored, because the cast then yields null.
    if (auto* status = event.as<qf::StatusEvent>()) handleStatusEvent(*status);
  });
}

// Disposes the context explicitly instead of just dropping the reference; a bridge that never got
// a context has nothing to release.
Murvane::~Murvane() {
  if (mMurvaneExtensionContext) mMurvaneExtensionContext->dispose();
}

// Replaces the previous dispatcher and shares ownership of the new one. Passing null stops
// delivery, and events arriving meanwhile are lost.
void Murvane::setEventDispatcher(std::shared_ptr<qf::EventDispatcher> eventDispatcher) {
  mEventDispatcher = std::move(eventDispatcher);
}

void Murvane::handleStatusEvent(const qf::StatusEvent& event) {
  // Events before a dispatcher is registered are dropped, not kept.
  if (!mEventDispatcher) return;
  // The local copy keeps the dispatcher alive through the dispatch, even if a listener calls
  // setEventDispatcher() and the member lets go of it.
  std::shared_ptr<qf::EventDispatcher> dispatcher = mEventDispatcher;
  // The status code becomes the event type and the level its param: code
  // "onVirtualCurrencyGranted" with level "50" is dispatched under that type with param "50".
  // Codes are not checked against the MurvaneEvent constants, so an unknown one is dispatched as
  // well.
  MurvaneEvent translated(event.code, event.level);
  dispatcher->dispatchEvent(translated);
}

qf::Value Murvane::call(const char* function, const qf::List& args) {
  // The one check for a missing context, which is why the wrappers below need none of their own.
  if (!mMurvaneExtensionContext) return {};
  return mMurvaneExtensionContext->call(function, args);
}

// A null result becomes nullopt, so callers must be ready for absent text even when the extension
// is present.
Murvane::Text Murvane::textCall(const char* function, const qf::List& args) {
  return call(function, args).toTextOrNull();
}

// Without a context the null value converts to false, so a false answer does not tell a refusal
// from a missing extension.
bool Murvane::flagCall(const char* function, const qf::List& args) { return call(function, args).toFlag(); }

void Murvane::setSuccessAdsVars(const Text& strNetwork, const Text& strJsonVars) {
  call("setSuccessAdsVars", {arg(strNetwork), arg(strJsonVars)});
}
void Murvane::setHelperAdsVars(const Text& strNetwork, const Text& strJsonVars) {
  call("setHelperAdsVars", {arg(strNetwork), arg(strJsonVars)});
}
void Murvane::setNeutralAdsVars(const Text& strNetwork, const Text& strJsonVars) {
  call("setNeutralAdsVars", {arg(strNetwork), arg(strJsonVars)});
}
void Murvane::loadSuccessAd(const Text& strAchievement, const Text& strReward, bool useGameGUI) {
  // Arguments are matched by position, so the order in the list is part of the contract with the
  // native function; flags and numbers go in as they are, only text needs arg().
  call("loadSuccessAd", {arg(strAchievement), arg(strReward), useGameGUI});
}
void Murvane::loadHelperAd(const Text& strCaption, const Text& strEnticementText, const Text& strReward,
                           const Text& strButtonLabel, bool useGameGUI) {
  call("loadHelperAd", {arg(strCaption), arg(strEnticementText), arg(strReward), arg(strButtonLabel), useGameGUI});
}
void Murvane::loadNeutralAd(const Text& strCaption, const Text& strBody, bool useGameGUI) {
  call("loadNeutralAd", {arg(strCaption), arg(strBody), useGameGUI});
}
void Murvane::setSuccessAdsAutoMode(const Text& strSuccessAchievement, const Text& strSuccessReward, bool useGameGUI) {
  call("setSuccessAdsAutoMode", {arg(strSuccessAchievement), arg(strSuccessReward), useGameGUI});
}
void Murvane::setHelperAdsAutoMode(const Text& strHelperCaption, const Text& strHelperEnticementText,
                                   const Text& strHelperReward, const Text& strHelperButtonLabel, bool useGameGUI) {
  call("setHelperAdsAutoMode", {arg(strHelperCaption), arg(strHelperEnticementText), arg(strHelperReward),
                                arg(strHelperButtonLabel), useGameGUI});
}
void Murvane::setNeutralAdsAutoMode(const Text& strNeutralCaption, const Text& strNeutralBody, bool useGameGUI) {
  call("setNeutralAdsAutoMode", {arg(strNeutralCaption), arg(strNeutralBody), useGameGUI});
}
// Returns nothing about whether an ad appeared; the outcome arrives as a MurvaneEvent, such as the
// dismissed or failed one of the same kind.
void Murvane::showSuccessAd(const Text& tag, const Text& filterName) {
  call("showSuccessAd", {arg(tag), arg(filterName)});
}
void Murvane::showHelperAd(const Text& tag, const Text& filterName) {
  call("showHelperAd", {arg(tag), arg(filterName)});
}
void Murvane::showNeutralAd(const Text& tag, const Text& filterName) {
  call("showNeutralAd", {arg(tag), arg(filterName)});
}
void Murvane::filterSuccessAds(const Text& filterName, const Text& filterKeywords) {
  call("filterSuccessAds", {arg(filterName), arg(filterKeywords)});
}
void Murvane::filterHelperAds(const Text& filterName, const Text& filterKeywords) {
  call("filterHelperAds", {arg(filterName), arg(filterKeywords)});
}
void Murvane::filterNeutralAds(const Text& filterName, const Text& filterKeywords) {
  call("filterNeutralAds", {arg(filterName), arg(filterKeywords)});
}
// The name, type and tags getters ask the extension on each call and cache nothing, so two calls
// may give different answers.
Murvane::Text Murvane::getSuccessAdNetworkName(const Text& filterName) {
  return textCall("getSuccessAdNetworkName", {arg(filterName)});
}
Murvane::Text Murvane::getHelperAdNetworkName(const Text& filterName) {
  return textCall("getHelperAdNetworkName", {arg(filterName)});
}
Murvane::Text Murvane::getNeutralAdNetworkName(const Text& filterName) {
  return textCall("getNeutralAdNetworkName", {arg(filterName)});
}
Murvane::Text Murvane::getSuccessAdNetworkType(const Text& filterName) {
  return textCall("getSuccessAdNetworkType", {arg(filterName)});
}
Murvane::Text Murvane::getHelperAdNetworkType(const Text& filterName) {
  return textCall("getHelperAdNetworkType", {arg(filterName)});
}
Murvane::Text Murvane::getNeutralAdNetworkType(const Text& filterName) {
  return textCall("getNeutralAdNetworkType", {arg(filterName)});
}
Murvane::Text Murvane::getSuccessAdNetworkTags(const Text& filterName) {
  return textCall("getSuccessAdNetworkTags", {arg(filterName)});
}
Murvane::Text Murvane::getHelperAdNetworkTags(const Text& filterName) {
  return textCall("getHelperAdNetworkTags", {arg(filterName)});
}
Murvane::Text Murvane::getNeutralAdNetworkTags(const Text& filterName) {
  return textCall("getNeutralAdNetworkTags", {arg(filterName)});
}
bool Murvane::doesSuccessAdProvideGUI(const Text& filterName) {
  return flagCall("doesSuccessAdProvideGUI", {arg(filterName)});
}
bool Murvane::doesHelperAdProvideGUI(const Text& filterName) {
  return flagCall("doesHelperAdProvideGUI", {arg(filterName)});
}
bool Murvane::doesNeutralAdProvideGUI(const Text& filterName) {
  return flagCall("doesNeutralAdProvideGUI", {arg(filterName)});
}

// Calls without arguments rely on the default empty list of call().
void Murvane::showInterstitialAd() { call("showInterstitialAd"); }
void Murvane::rewardedAdSetupComplete() { call("rewardedAdSetupComplete"); }
void Murvane::enterGameScreen(const Text& name, bool allowOverlays) {
  call("enterGameScreen", {arg(name), allowOverlays});
}
void Murvane::leaveGameScreen() { call("leaveGameScreen"); }
void Murvane::reportAchievement(const Text& achievementName) { call("reportAchievement", {arg(achievementName)}); }
void Murvane::promptIncentive(const Text& incentiveName, const Text& incentiveText) {
  call("promptIncentive", {arg(incentiveName), arg(incentiveText)});
}
bool Murvane::isIncentiveRewardGranted(const Text& incentiveName) {
  return flagCall("isIncentiveRewardGranted", {arg(incentiveName)});
}
void Murvane::reportPurchase(const Text& productName, double productPrice) {
  call("reportPurchase", {arg(productName), productPrice});
}
void Murvane::reportAttribution(const Text& vendor, const Text& userType) {
  call("reportAttribution", {arg(vendor), arg(userType)});
}
void Murvane::showMoreGames() { call("showMoreGames"); }
void Murvane::showNewsletter() { call("showNewsletter"); }
void Murvane::showActuallyFreeGames() { call("showActuallyFreeGames"); }
// The number is forwarded without a range check, so zero or a negative value reaches the extension
// unchanged.
void Murvane::suspendAdsForHours(std::int32_t hours) { call("suspendAdsForHours", {hours}); }
void Murvane::enableLocalNotification(const Text& message) { call("enableLocalNotification", {arg(message)}); }
// Title and message may each be absent, but the delay is a plain integer and is always sent.
void Murvane::enableLocalNotificationWithDelay(const Text& title, const Text& message, std::int32_t delaySeconds) {
  call("enableLocalNotificationWithDelay", {arg(title), arg(message), delaySeconds});
}
void Murvane::disableLocalNotification() { call("disableLocalNotification"); }
bool Murvane::arePushNotificationsAvailable() { return flagCall("arePushNotificationsAvailable"); }
void Murvane::setPushNotificationsChannel(const Text& channel) { call("setPushNotificationsChannel", {arg(channel)}); }
void Murvane::enablePushNotifications() { call("enablePushNotifications"); }
void Murvane::disablePushNotifications() { call("disablePushNotifications"); }
bool Murvane::arePushNotificationsEnabled() { return flagCall("arePushNotificationsEnabled"); }
void Murvane::showMultiplayerWall() { call("showMultiplayerWall"); }
// Scores go out as given: nothing here remembers an earlier score or checks that a game is
// running, so the order of update, complete and cancel is up to the caller.
void Murvane::updateMultiplayerScore(std::int32_t score) { call("updateMultiplayerScore", {score}); }
void Murvane::completeMultiplayerGame(std::int32_t score) { call("completeMultiplayerGame", {score}); }
void Murvane::cancelMultiplayerGame() { call("cancelMultiplayerGame"); }

} // namespace ads
