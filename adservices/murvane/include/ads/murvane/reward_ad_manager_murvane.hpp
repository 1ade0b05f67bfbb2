#pragma once
// Rewarded ads of the kinds that setting `zpk` sets up, played by the
// publisher's mediation extension: the extension's events become the game's
// results ("rewardVideoComplete", "rewardVideoDismissed", "rewardVideoFail",
// and the interstitial manager's two). No screen of the host is shown. The
// host also reports every game state here and schedules its local
// notifications through it (IMurvane).
#include "ads/contracts/ad_network_base.hpp"
#include "ads/contracts/i_murvane.hpp"
#include "ads/murvane/murvane.hpp"
#include "ads/contracts/i_reward_ad_manager.hpp"

#include <optional>

namespace qf {
class EventDispatcher;
}

namespace ads {

class InterstitialAdManagerMurvane;

class RewardAdManagerMurvane : public IRewardAdManager, public IMurvane {
public:
  static constexpr const char* REWARD_VIDEO_ACHIEVEMENT = "achievement";
  static constexpr const char* REWARD_VIDEO_HELP = "help";
  static constexpr const char* REWARD_VIDEO_STANDARD = "standard";

  // Sets the extension up from setting `zpk` and listens to it, through the
  // bridge of `interstitials` (a bridge of its own without them); the
  // interstitial results go to `interstitials`.
  RewardAdManagerMurvane(const AdDeps& deps, std::shared_ptr<InterstitialAdManagerMurvane> interstitials);
  ~RewardAdManagerMurvane() override;
  RewardAdManagerMurvane(const RewardAdManagerMurvane&) = delete;
  RewardAdManagerMurvane& operator=(const RewardAdManagerMurvane&) = delete;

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

  void reportGameState(const std::string& gameState) override;
  void enableLocalNotificationWithDelay(const std::string& title, const std::string& message,
                                        int delaySeconds) override;

private:
  struct Kind;
  static const Kind* kindOf(const std::string& videoType);
  void setUp();
  void listen(const std::shared_ptr<InterstitialAdManagerMurvane>& interstitials);
  // Shows the kind's next ad, or hands the opt-in to the game's function.
  void request(const Kind& kind, const Filter& providerFilter, const Filter& filter);
  void show(const Kind& kind, const Filter& filter);
  void optedOut();
  void onNeutralReadiness(const MurvaneEvent& event, bool ready);
  void onGranted(const Kind& kind);
  void onDismissed(const Kind& kind);
  void onFailed(const Kind& kind);
  void onCurrencyGranted(const MurvaneEvent& event);
  void tell(const std::string& tracked, const std::string& result);
  void debug(const std::string& line) const;
  void track(const std::string& name) const;
  // A sub-setting of `zpk`, and whether it is "true".
  Murvane::Text zpk(std::string_view sub) const;
  bool zpkOn(std::string_view sub) const;

  AdDeps deps_;
  std::shared_ptr<Murvane> murvane_;
  std::shared_ptr<qf::EventDispatcher> dispatcher_;
  bool readyReward_ = false, readyHelp_ = false, readyStandard_ = false, readyStandard2_ = false;
  qf::Function customUIFunction_;
  qf::Function currencyFunction_;
  std::string currentVideoType_;
  std::string currentVideoTitle_;
  std::optional<std::string> currentProvider_ = std::string();
  bool rewardGranted_ = false;
};

} // namespace ads
