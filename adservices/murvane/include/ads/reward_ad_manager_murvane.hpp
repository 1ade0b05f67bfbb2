/*
 * Declares a reward-video manager that is built without arguments and driven through
 * IRewardAdManager: each public method besides the constructor overrides that interface.
 * Availability, request and opt-in each come in a plain form and one that also takes a Filter. The
 * class declares no data members of its own.
 */
#pragma once
// Reward videos of the kinds that setting `zpk` configures, played by the
// publisher's mediation extension. Needs the InterstitialAdManagerMurvane in
// place first.
#include "ads/ad_network_base.hpp"
#include "ads/i_reward_ad_manager.hpp"

namespace ads {

class RewardAdManagerMurvane : public IRewardAdManager {
public:
  RewardAdManagerMurvane();
  // The two availability checks differ in input: this one takes the title and both bonus texts,
  // the filtered one only the type and a Filter.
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
};

} // namespace ads
