#include "ads/ad_network_base.hpp"

#include "ads/i_interstitial_ad_manager.hpp"
#include "ads/i_reward_ad_manager.hpp"
#include "host/qf_game_wrapper.hpp"

#include <stdexcept>

namespace ads {

using host::QFGameWrapper;

AdNetworkBase::AdNetworkBase(std::string name, Managers joins) : networkName(std::move(name)), joins_(joins) {
  QFGameWrapper::debug("Created Ad Provider:" + networkName);
}

void AdNetworkBase::showAd(const std::string& location) {
  QFGameWrapper::debug("Showing ad in location:" + location + " using provider:" + networkName);
}

void AdNetworkBase::registerWithManagers() {
  auto self = std::static_pointer_cast<AdNetworkBase>(shared_from_this());
  if (joins_ == Managers::Interstitial || joins_ == Managers::Both) {
    if (!QFGameWrapper::interstitialAdManager) throw std::runtime_error("no interstitial ad manager");
    QFGameWrapper::interstitialAdManager->includeAdProvider(self);
  }
  if (joins_ == Managers::Reward || joins_ == Managers::Both) {
    if (!QFGameWrapper::rewardAdManager) throw std::runtime_error("no reward ad manager");
    QFGameWrapper::rewardAdManager->includeAdProvider(self);
  }
}

} // namespace ads
