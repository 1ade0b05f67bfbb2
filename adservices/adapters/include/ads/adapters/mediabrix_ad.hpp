#pragma once
// Reward videos of the MediaBrix network (setting `mbr`: the app id, or the
// sub-settings `appID`, `achievementText`, `rewardText`, `mode`, `helpTitle`
// and `helpText`). It brings its own opt-in panel, so the reward manager shows
// no screen for it, and it tells the game the result itself. Two zones: the
// rewards zone for "achievement" videos and the rescue zone for "help" ones;
// a rewards zone without a video is loaded again 120000 ms later.
#include "ads/contracts/ad_network_base.hpp"
#include "ads/adapters/ad_timer.hpp"
#include "ads/adapters/network_sdk.hpp"

#include "qf/events.hpp"

namespace ads {

class MediaBrixAd : public AdNetworkBase {
public:
  static constexpr const char* MANIFEST_BASE = "https://mediabrix.example/manifest/";
  static constexpr const char* ZONE_REWARDS = "Android_Rewards";
  static constexpr const char* ZONE_RESCUE = "Android_Rescue";

  // Throws when the SDK is missing.
  explicit MediaBrixAd(const AdDeps& deps);
  ~MediaBrixAd() override;
  const char* className() const override { return "MediaBrixAd"; }
  // Called by the host right after construction.
  void init();

  bool includesRewardUI() override { return true; }
  bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                const std::string& bonusOffer, const std::string& bonusConfirmation) override;
  void showRewardedVideo() override;

private:
  void readSettings();
  void setVars();
  void hookLifecycle();
  void listen();
  void loadZone(const std::string& zone);
  void showZone(const std::string& zone);
  void onStarted();
  void onAdClosed(const std::string& zone);
  void onAdUnavailable(const std::string& zone);
  void onRetry();
  void track(const std::string& name) const;

  NetworkSdk sdk_;
  AdTimer retryTimer_;
  std::string appID_;
  std::string achievementText_ = "Level Complete!", rewardText_ = "Unlock Next Level For Free!";
  std::string rescueTitle_ = "Title", rescueText_ = "Unlock to keep playing!";
  std::string supportMode_ = "rewards";
  std::string currentMode_;
  bool isReadyRewards_ = false, isReadyViews_ = false;
  bool rewardRewards_ = false, rewardViews_ = false;
  qf::Object mbVars_, mbRescueVars_;
  qf::EventListener exiting_;
};

} // namespace ads
