#pragma once
// The reward-video manager's contract.
#include "qf/value.hpp"

#include <memory>
#include <optional>
#include <string>

namespace ads {

class AdNetworkBase;

class IRewardAdManager {
public:
  using Filter = std::optional<std::string>;
  virtual ~IRewardAdManager() = default;
  // Also chooses the network that the next request uses.
  virtual bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                        const std::string& bonusOffer, const std::string& bonusConfirmation) = 0;
  virtual bool isRewardedVideoAvailableFiltered(const std::string& videoType, const Filter& filter) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void requestRewardedVideo() = 0;
  virtual void requestRewardedVideoFiltered(const std::string& videoType, const Filter& filter) = 0;
  // The game's own opt-in, called with the video type and title; an invalid
  // function returns to the host's opt-in screen.
  virtual void supplyRewardUI(const qf::Function& showFunction) = 0;
  // Told of virtual currency granted, with the amount.
  virtual void listenForCurrencyEvent(const qf::Function& currencyFunction) = 0;
  virtual void customOptIn(bool optIn) = 0;
  virtual void customOptInFiltered(bool optIn, const Filter& filter) = 0;
  virtual void includeAdProvider(std::shared_ptr<AdNetworkBase> adProvider) = 0;
  virtual void videoSuccess() = 0;
  virtual void videoFail() = 0;
  virtual void showCurrencyOffer() = 0;
  virtual void changeMediabrixZone(const std::string& placement, const std::string& rewardTitle,
                                   const std::string& rewardText, bool useCustomUI, const std::string& zone) = 0;
};

} // namespace ads
