// The adapters without a file of their own.
#include "ads/ad_adapters.hpp"

#include "qf/log.hpp"

namespace ads {

MoPubPostitialAd::MoPubPostitialAd() : AdNetworkBase("", Managers::None) { sdk_.call("getInstance"); }

// Stand-ins until their own adapters are built: outcomes come only from a
// simulated network of that name.
MediaBrixAd::MediaBrixAd() : SimulatedAdNetwork("", Managers::Reward) { qf::log::info("absent: MediaBrixAd network"); }
void MediaBrixAd::init() { networkName = "mediabrix"; }
TestRewardVideoAd::TestRewardVideoAd() : SimulatedAdNetwork("testRewardVideoAd", Managers::Reward) {
  qf::log::info("absent: TestRewardVideoAd network");
}

} // namespace ads
