// The adapters without a file of their own.
#include "ads/adapters/ad_adapters.hpp"

#include "ads/contracts/ad_host.hpp"
#include "services/overlays/i_overlay_manager.hpp"

namespace ads {

MoPubPostitialAd::MoPubPostitialAd(const AdDeps& deps)
    : AdNetworkBase(deps, "", Managers::None), sdk_(deps.port, "postitial") {
  sdk_.start("getInstance");
}

TestRewardVideoAd::TestRewardVideoAd(const AdDeps& deps)
    : SimulatedAdNetwork(deps, "testRewardVideoAd", Managers::Reward) {
  supportsRewardedVideo = true;
}

bool TestRewardVideoAd::isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                                 const std::string& bonusOffer, const std::string& bonusConfirmation) {
  if (simulated())
    return SimulatedAdNetwork::isRewardedVideoAvailable(videoType, videoTitle, bonusOffer, bonusConfirmation);
  return true;
}

void TestRewardVideoAd::showRewardedVideo() {
  if (simulated()) return SimulatedAdNetwork::showRewardedVideo();
  // The outcome comes from the overlay's actions, never from here; a build
  // without such an overlay has nothing to show, so the video fails at once
  // rather than leave the opt-in screen up with touch off for ever.
  services::IOverlayManager* overlays = host().overlays();
  if (!overlays || !overlays->mayShowAt(OVERLAY_LOCATION)) return videoResult(false);
  overlays->checkOverlaysWithGameLocation(OVERLAY_LOCATION);
}

} // namespace ads
