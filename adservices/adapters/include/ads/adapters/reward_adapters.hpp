#pragma once
// Networks that play rewarded videos for the reward manager; AppLovin and
// Vungle also serve interstitials. Each ends every video it was asked to
// play with exactly one videoSuccess or videoFail.
#include "ads/contracts/ad_network_base.hpp"
#include "ads/adapters/network_sdk.hpp"

namespace ads {

// Setting `lov`: its value is the SDK key the network issued. Preloads its
// next video only after an accepted reward.
class ApplovinAd : public AdNetworkBase {
public:
  explicit ApplovinAd(const AdDeps& deps);
  const char* className() const override { return "ApplovinAd"; }
  void showAd(const std::string& location) override;
  bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                const std::string& bonusOffer, const std::string& bonusConfirmation) override;
  void showRewardedVideo() override;

private:
  void onLoaded(const std::string& adType, bool success);
  void onReward(const std::string& description);
  NetworkSdk sdk_;
  bool rewardVideoAvailable_ = false;
  bool adRequested_ = false;
};

// Setting `vun`: the app id. A video counts when more than 90% of it was watched.
class VungleAd : public AdNetworkBase {
public:
  explicit VungleAd(const AdDeps& deps);
  const char* className() const override { return "VungleAd"; }
  void showAd(const std::string& location) override;
  bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                const std::string& bonusOffer, const std::string& bonusConfirmation) override;
  void showRewardedVideo() override;

private:
  void onViewed(const std::string& watchedAndLength);
  NetworkSdk sdk_;
  bool showingRewardedVideo_ = false;
};

// Setting `adc`: sub-settings `appID` and `rewardZone`.
class AdColonyAd : public AdNetworkBase {
public:
  explicit AdColonyAd(const AdDeps& deps);
  const char* className() const override { return "AdColonyAd"; }
  bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                const std::string& bonusOffer, const std::string& bonusConfirmation) override;
  void showRewardedVideo() override;

private:
  NetworkSdk sdk_;
  std::string appId_, rewardZone_;
};

} // namespace ads
