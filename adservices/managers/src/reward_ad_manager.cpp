// Stand-in until reward-video mediation is built: adapters are kept, no video
// is ever available.
#include "ads/reward_ad_manager.hpp"

#include "qf/log.hpp"

namespace ads {

RewardAdManager::RewardAdManager() { qf::log::info("absent: RewardAdManager"); }
bool RewardAdManager::isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                               const std::string&) {
  return false;
}
bool RewardAdManager::isRewardedVideoAvailableFiltered(const std::string&, const Filter&) { return false; }
void RewardAdManager::pause() { qf::log::info("absent: RewardAdManager pause"); }
void RewardAdManager::resume() { qf::log::info("absent: RewardAdManager resume"); }
void RewardAdManager::requestRewardedVideo() {}
void RewardAdManager::requestRewardedVideoFiltered(const std::string&, const Filter&) {}
void RewardAdManager::supplyRewardUI(const qf::Function&) {}
void RewardAdManager::listenForCurrencyEvent(const qf::Function&) {}
void RewardAdManager::customOptIn(bool) {}
void RewardAdManager::customOptInFiltered(bool, const Filter&) {}
void RewardAdManager::includeAdProvider(std::shared_ptr<AdNetworkBase> adProvider) {
  providers_.push_back(std::move(adProvider));
}
void RewardAdManager::videoSuccess() {}
void RewardAdManager::videoFail() {}
void RewardAdManager::showCurrencyOffer() {}
void RewardAdManager::changeMediabrixZone(const std::string&, const std::string&, const std::string&, bool,
                                          const std::string&) {}

} // namespace ads
