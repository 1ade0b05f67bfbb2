// The adapters without a file of their own.
#include "ads/ad_adapters.hpp"

#include "qf/log.hpp"

namespace ads {

MoPubPostitialAd::MoPubPostitialAd() : AdNetworkBase("", Managers::None) { sdk_.start("getInstance"); }

// A stand-in until its own adapter is built: outcomes come only from a
// simulated network of that name.
TestRewardVideoAd::TestRewardVideoAd() : SimulatedAdNetwork("testRewardVideoAd", Managers::Reward) {
  qf::log::info("absent: TestRewardVideoAd network");
}

} // namespace ads
