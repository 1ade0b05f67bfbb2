#include "ads/contracts/ad_network_base.hpp"

#include "ads/contracts/i_interstitial_ad_manager.hpp"
#include "ads/contracts/i_reward_ad_manager.hpp"
#include "services/port/host_port.hpp"

#include <stdexcept>

namespace ads {

using services::HostPort;

AdNetworkBase::AdNetworkBase(std::string name, Managers joins) : networkName(std::move(name)), joins_(joins) {
  HostPort::current().textDebug("Created Ad Provider:" + networkName);
}

void AdNetworkBase::showAd(const std::string& location) {
  HostPort::current().textDebug("Showing ad in location:" + location + " using provider:" + networkName);
}

void AdNetworkBase::registerWithManagers(const AdManagers& managers) {
  auto self = std::static_pointer_cast<AdNetworkBase>(shared_from_this());
  managers_.interstitial = managers.interstitial;
  managers_.reward = managers.reward;
  if (joins_ == Managers::Interstitial || joins_ == Managers::Both) {
    if (!managers.interstitial) throw std::runtime_error("no interstitial ad manager");
    managers.interstitial->includeAdProvider(self);
  }
  if (joins_ == Managers::Reward || joins_ == Managers::Both) {
    if (!managers.reward) throw std::runtime_error("no reward ad manager");
    managers.reward->includeAdProvider(self);
  }
}

} // namespace ads
