#pragma once
// The ad adapters, one per ad network, each made by AdNetworkBase::create
// when its setting is present, over its network's SDK (a simulated native
// extension on a desktop, see docs/simulated-extensions.md).
#include "ads/adapters/hyprmx.hpp"
#include "ads/adapters/interstitial_adapters.hpp"
#include "ads/adapters/mediabrix_ad.hpp"
#include "ads/adapters/network_sdk.hpp"
#include "ads/adapters/reward_adapters.hpp"
#include "ads/simulated/simulated_ad_network.hpp"
#include "ads/adapters/supersonic_ad.hpp"

namespace ads {

// Setting `pmp`: starts the postitial SDK, which from then on shows its ads
// by itself as the application comes and goes. No manager knows it.
class MoPubPostitialAd : public AdNetworkBase {
public:
  explicit MoPubPostitialAd(const AdDeps& deps);

private:
  NetworkSdk sdk_;
};

// Setting `trv`: always has a video; playing one raises the overlay location
// "rewardedVideoTesting", whose test overlay ends the video through its
// actions "rewardedVideoSuccess" and "rewardedVideoFail"; without such an
// overlay in the build the video fails at once. A run that defines
// the simulated network of its name plays that network's outcomes instead.
class TestRewardVideoAd : public SimulatedAdNetwork {
public:
  static constexpr const char* OVERLAY_LOCATION = "rewardedVideoTesting";
  explicit TestRewardVideoAd(const AdDeps& deps);
  bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                const std::string& bonusOffer, const std::string& bonusConfirmation) override;
  void showRewardedVideo() override;
};

} // namespace ads
