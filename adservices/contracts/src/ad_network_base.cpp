/*
 * Announces an adapter when it is constructed and joins it to its managers in a second step. That
 * step hands each manager a shared pointer to the adapter, while the adapter keeps the managers
 * weakly, so neither side keeps the other alive.
 */
#include "ads/contracts/ad_network_base.hpp"

#include "ads/contracts/i_interstitial_ad_manager.hpp"
#include "ads/contracts/i_reward_ad_manager.hpp"
#include "services/port/host_port.hpp"

#include <stdexcept>

namespace ads {

AdNetworkBase::AdNetworkBase(const AdDeps& deps, std::string name, Managers joins)
    : networkName(std::move(name)), deps_(deps), joins_(joins) {
  // Reads the member, since the parameter has been moved from by now.
  port().textDebug("Created Ad Provider:" + networkName);
}

void AdNetworkBase::showAd(const std::string& location) {
  port().textDebug("Showing ad in location:" + location + " using provider:" + networkName);
}

void AdNetworkBase::registerWithManagers(const AdManagers& managers) {
  // Needs an owning shared_ptr, which does not exist during construction.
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
