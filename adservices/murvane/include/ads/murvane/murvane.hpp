#pragma once
// The bridge to the publisher's mediation extension "com.zpk.airconnector",
// made by the mediation's interstitial manager and shared with its reward
// partner. Each operation is one call of the native function
// of the same name with the same arguments; without the extension it calls
// nothing and yields its fallback (null text, no). The extension's status
// events reach the one registered dispatcher as MurvaneEvents.
#include "qf/events.hpp"
#include "qf/value.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qf {
class NativeExtension;
class StatusEvent;
} // namespace qf

namespace ads {

class MurvaneEvent : public qf::Event {
public:
  static constexpr const char* MURVANE_INTERSTITIAL_ADS_AVAILABLE = "onInterstitialAdsAvailable";
  static constexpr const char* MURVANE_INTERSTITIAL_AD_DISMISSED = "onInterstitialAdDismissed";
  static constexpr const char* MURVANE_INTERSTITIAL_AD_FAILED = "onInterstitialAdFailed";
  static constexpr const char* MURVANE_SUCCESS_REWARDED_AD_READY = "onSuccessRewardedAdReady";
  static constexpr const char* MURVANE_SUCCESS_REWARDED_AD_UNAVAILABLE = "onSuccessRewardedAdUnavailable";
  static constexpr const char* MURVANE_SUCCESS_REWARDED_AD_DISMISSED = "onSuccessRewardedAdDismissed";
  static constexpr const char* MURVANE_SUCCESS_REWARDED_AD_FAILED = "onSuccessRewardedAdFailed";
  static constexpr const char* MURVANE_SUCCESS_REWARD_GRANTED = "onSuccessRewardGranted";
  static constexpr const char* MURVANE_HELPER_REWARDED_AD_READY = "onHelperRewardedAdReady";
  static constexpr const char* MURVANE_HELPER_REWARDED_AD_UNAVAILABLE = "onHelperRewardedAdUnavailable";
  static constexpr const char* MURVANE_HELPER_REWARDED_AD_DISMISSED = "onHelperRewardedAdDismissed";
  static constexpr const char* MURVANE_HELPER_REWARDED_AD_FAILED = "onHelperRewardedAdFailed";
  static constexpr const char* MURVANE_HELPER_REWARD_GRANTED = "onHelperRewardGranted";
  // The param of the neutral ready and unavailable events names the slot.
  static constexpr const char* MURVANE_NEUTRAL_REWARDED_AD_READY = "onNeutralRewardedAdReady";
  static constexpr const char* MURVANE_NEUTRAL_REWARDED_AD_UNAVAILABLE = "onNeutralRewardedAdUnavailable";
  static constexpr const char* MURVANE_NEUTRAL_REWARDED_AD_DISMISSED = "onNeutralRewardedAdDismissed";
  static constexpr const char* MURVANE_NEUTRAL_REWARDED_AD_FAILED = "onNeutralRewardedAdFailed";
  static constexpr const char* MURVANE_NEUTRAL_REWARD_GRANTED = "onNeutralRewardGranted";
  // The param is the granted amount as decimal text.
  static constexpr const char* MURVANE_VIRTUAL_CURRENCY_GRANTED = "onVirtualCurrencyGranted";
  static constexpr const char* MURVANE_MULTIPLAYER_GAME_STARTED = "onMultiplayerGameStarted";
  static constexpr const char* MURVANE_MULTIPLAYER_GAME_ENDED = "onMultiplayerGameEnded";
  static constexpr const char* MURVANE_SHOWMOREGAMES_DISMISSED = "onShowMoreGamesDismissed";

  MurvaneEvent(std::string type, std::string param, bool bubbles = false, bool cancelable = false)
      : Event(std::move(type), bubbles, cancelable), param(std::move(param)) {}
  std::string param;
};

class Murvane {
public:
  static constexpr const char* EXTENSION_ID = "com.zpk.airconnector";
  // An argument or result that may be absent (passed as null, not as "null").
  using Text = std::optional<std::string>;

  // Opens the extension and initialises it; without it, every call answers its fallback.
  Murvane();
  ~Murvane();
  Murvane(const Murvane&) = delete;
  Murvane& operator=(const Murvane&) = delete;

  bool hasContext() const { return mMurvaneExtensionContext != nullptr; }
  // Every translated event goes to `eventDispatcher` from now on.
  void setEventDispatcher(std::shared_ptr<qf::EventDispatcher> eventDispatcher);

  void setSuccessAdsVars(const Text& strNetwork, const Text& strJsonVars);
  void setHelperAdsVars(const Text& strNetwork, const Text& strJsonVars);
  void setNeutralAdsVars(const Text& strNetwork, const Text& strJsonVars);
  void loadSuccessAd(const Text& strAchievement, const Text& strReward, bool useGameGUI);
  void loadHelperAd(const Text& strCaption, const Text& strEnticementText, const Text& strReward,
                    const Text& strButtonLabel, bool useGameGUI);
  void loadNeutralAd(const Text& strCaption, const Text& strBody, bool useGameGUI);
  void setSuccessAdsAutoMode(const Text& strSuccessAchievement, const Text& strSuccessReward, bool useGameGUI);
  void setHelperAdsAutoMode(const Text& strHelperCaption, const Text& strHelperEnticementText,
                            const Text& strHelperReward, const Text& strHelperButtonLabel, bool useGameGUI);
  void setNeutralAdsAutoMode(const Text& strNeutralCaption, const Text& strNeutralBody, bool useGameGUI);
  void showSuccessAd(const Text& tag, const Text& filterName);
  void showHelperAd(const Text& tag, const Text& filterName);
  void showNeutralAd(const Text& tag, const Text& filterName);
  void filterSuccessAds(const Text& filterName, const Text& filterKeywords);
  void filterHelperAds(const Text& filterName, const Text& filterKeywords);
  void filterNeutralAds(const Text& filterName, const Text& filterKeywords);
  Text getSuccessAdNetworkName(const Text& filterName);
  Text getHelperAdNetworkName(const Text& filterName);
  Text getNeutralAdNetworkName(const Text& filterName);
  Text getSuccessAdNetworkType(const Text& filterName);
  Text getHelperAdNetworkType(const Text& filterName);
  Text getNeutralAdNetworkType(const Text& filterName);
  Text getSuccessAdNetworkTags(const Text& filterName);
  Text getHelperAdNetworkTags(const Text& filterName);
  Text getNeutralAdNetworkTags(const Text& filterName);
  bool doesSuccessAdProvideGUI(const Text& filterName);
  bool doesHelperAdProvideGUI(const Text& filterName);
  bool doesNeutralAdProvideGUI(const Text& filterName);

  void showInterstitialAd();
  void rewardedAdSetupComplete();
  void enterGameScreen(const Text& name, bool allowOverlays);
  void leaveGameScreen();
  void reportAchievement(const Text& achievementName);
  void promptIncentive(const Text& incentiveName, const Text& incentiveText);
  bool isIncentiveRewardGranted(const Text& incentiveName);
  void reportPurchase(const Text& productName, double productPrice);
  void reportAttribution(const Text& vendor, const Text& userType);
  void showMoreGames();
  void showNewsletter();
  void showActuallyFreeGames();
  void suspendAdsForHours(std::int32_t hours);
  void enableLocalNotification(const Text& message);
  void enableLocalNotificationWithDelay(const Text& title, const Text& message, std::int32_t delaySeconds);
  void disableLocalNotification();
  bool arePushNotificationsAvailable();
  void setPushNotificationsChannel(const Text& channel);
  void enablePushNotifications();
  void disablePushNotifications();
  bool arePushNotificationsEnabled();
  void showMultiplayerWall();
  void updateMultiplayerScore(std::int32_t score);
  void completeMultiplayerGame(std::int32_t score);
  void cancelMultiplayerGame();

private:
  // Null without a context; a native error reaches the caller.
  qf::Value call(const char* function, const qf::List& args = {});
  Text textCall(const char* function, const qf::List& args);
  bool flagCall(const char* function, const qf::List& args = {});
  void handleStatusEvent(const qf::StatusEvent& event);

  std::shared_ptr<qf::NativeExtension> mMurvaneExtensionContext;
  std::shared_ptr<qf::EventDispatcher> mEventDispatcher;
};

} // namespace ads
