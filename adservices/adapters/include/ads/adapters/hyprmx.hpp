#pragma once
// Reward videos of the HyprMX network (setting `hyp`: sub-settings
// `distributorId` and `propertyId`). It registers with the reward manager
// once the system advertising id has arrived, then polls the network for
// offers: again 600000 ms after offers were found, 120000 ms after none.
#include "ads/contracts/ad_network_base.hpp"
#include "ads/adapters/ad_timer.hpp"
#include "ads/adapters/advertising_id.hpp"
#include "ads/adapters/hyprmx_extension.hpp"

#include <memory>

namespace ads {

class HyprMX : public AdNetworkBase {
public:
  // Throws when the extension is missing.
  explicit HyprMX(const AdDeps& deps);
  const char* className() const override { return "HyprMX"; }

  bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                const std::string& bonusOffer, const std::string& bonusConfirmation) override;
  void showRewardedVideo() override;
  void pause() override;
  void resume() override;

private:
  void onAdvertisingId(const std::string& systemAdvertisingId);
  void listen();
  void checkRewardReady();
  void onTimer();
  void onOffers(bool available, const char* tracked);
  void onOutcome(const std::string& outcome);

  std::unique_ptr<HyprMXExtension> extension_;
  std::string distributorId_, propertyId_;
  bool rewardReady_ = false;
  bool initialized_ = false;
  // Set by a show, cleared by its outcome: an outcome without a show grants nothing.
  bool showing_ = false;
  std::unique_ptr<AdTimer> retryTimer_, longRetryTimer_;
  std::unique_ptr<AdvertisingId> advertisingId_;
};

} // namespace ads
