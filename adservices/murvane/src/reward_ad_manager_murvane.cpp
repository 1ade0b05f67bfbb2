// Stand-in until the mediation-extension managers are built: no video is
// ever available.
#include "ads/reward_ad_manager_murvane.hpp"

#include "qf/log.hpp"

namespace ads {

RewardAdManagerMurvane::RewardAdManagerMurvane() { qf::log::info("absent: RewardAdManagerMurvane"); }
bool RewardAdManagerMurvane::isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                                      const std::string&) {
  return false;
}
bool RewardAdManagerMurvane::isRewardedVideoAvailableFiltered(const std::string&, const Filter&) { return false; }
void RewardAdManagerMurvane::pause() {}
void RewardAdManagerMurvane::resume() {}
void RewardAdManagerMurvane::requestRewardedVideo() {}
void RewardAdManagerMurvane::requestRewardedVideoFiltered(const std::string&, const Filter&) {}
void RewardAdManagerMurvane::supplyRewardUI(const qf::Function&) {}
void RewardAdManagerMurvane::listenForCurrencyEvent(const qf::Function&) {}
void RewardAdManagerMurvane::customOptIn(bool) {}
void RewardAdManagerMurvane::customOptInFiltered(bool, const Filter&) {}
void RewardAdManagerMurvane::includeAdProvider(std::shared_ptr<AdNetworkBase>) {}
void RewardAdManagerMurvane::videoSuccess() {}
void RewardAdManagerMurvane::videoFail() {}
void RewardAdManagerMurvane::showCurrencyOffer() {}
void RewardAdManagerMurvane::changeMediabrixZone(const std::string&, const std::string&, const std::string&, bool,
                                                 const std::string&) {}

} // namespace ads
