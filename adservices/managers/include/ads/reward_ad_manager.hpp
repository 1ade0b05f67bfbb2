/*
 * Declares a concrete IRewardAdManager that keeps its network adapters in one vector of shared
 * pointers. Apart from the constructor and the read accessor, its public methods override the
 * interface, so callers can hold it by the interface type, and a changed signature here has to be
 * changed there too.
 */
#pragma once
// Reward videos from the first available network of a priority list, with
// opt-in, success and failure screens.
#include "ads/ad_network_base.hpp"
#include "ads/i_reward_ad_manager.hpp"

#include <vector>

namespace ads {

class RewardAdManager : public IRewardAdManager {
public:
  RewardAdManager();
  bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                const std::string& bonusOffer, const std::string& bonusConfirmation) override;
  bool isRewardedVideoAvailableFiltered(const std::string& videoType, const Filter& filter) override;
  void pause() override;
  void resume() override;
  void requestRewardedVideo() override;
  void requestRewardedVideoFiltered(const std::string& videoType, const Filter& filter) override;
  void supplyRewardUI(const qf::Function& showFunction) override;
  void listenForCurrencyEvent(const qf::Function& currencyFunction) override;
  void customOptIn(bool optIn) override;
  void customOptInFiltered(bool optIn, const Filter& filter) override;
  void includeAdProvider(std::shared_ptr<AdNetworkBase> adProvider) override;
  void videoSuccess() override;
  void videoFail() override;
  void showCurrencyOffer() override;
  void changeMediabrixZone(const std::string& placement, const std::string& rewardTitle, const std::string& rewardText,
                           bool useCustomUI, const std::string& zone) override;

  // Gives a reference to the member, not a copy, so it must not outlive the manager, and iterators
  // taken from it can be invalidated when the vector grows.
  const std::vector<std::shared_ptr<AdNetworkBase>>& providers() const { return providers_; }

private:
  // Each entry shares ownership, so an adapter lives at least as long as it is listed here.
  std::vector<std::shared_ptr<AdNetworkBase>> providers_;
};

} // namespace ads
