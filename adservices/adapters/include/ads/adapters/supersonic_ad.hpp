#pragma once
// Reward videos of the Supersonic network (setting `ssa`: sub-setting
// `applicationKey`). It starts its rewarded videos and registers with the
// reward manager once the system advertising id has arrived.
#include "ads/contracts/ad_network_base.hpp"
#include "ads/adapters/advertising_id.hpp"
#include "ads/adapters/network_sdk.hpp"

#include <memory>

namespace ads {

class SupersonicAd : public AdNetworkBase {
public:
  // Throws when the SDK is missing.
  explicit SupersonicAd(const AdDeps& deps);
  const char* className() const override { return "SupersonicAd"; }

  bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                const std::string& bonusOffer, const std::string& bonusConfirmation) override;
  void showRewardedVideo() override;

private:
  void onAdvertisingId(const std::string& systemAdvertisingId);
  void listen();
  void report(bool success);

  NetworkSdk sdk_;
  std::string applicationKey_;
  bool rewardReady_ = false;
  bool initialized_ = false;
  // A credit was reported: the close that follows reports nothing more.
  bool bCompleted_ = false;
  std::unique_ptr<AdvertisingId> advertisingId_;
};

} // namespace ads
