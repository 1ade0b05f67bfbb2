#pragma once
// The host's own reward-video mediation. An availability query picks the
// first network of the priority order (the server's "/api/getRewardedAdOrder"
// may replace the built-in one) whose adapter has a video ready; a request
// then asks the player (the host's opt-in screen, the game's own opt-in, or
// none when the adapter asks itself), plays the video, tells the game
// "rewardVideoComplete" or "rewardVideoFail" and, unless the game draws its
// own opt-in, shows a success or failure screen that closes itself after
// CLOSE_AFTER_MS.
//
// Results count only while a video is outstanding: from its start to its
// first result. Later or stray results are logged and change nothing, so a
// reward can never be granted twice or without a video.
#include "ads/contracts/ad_network_base.hpp"
#include "ads/contracts/i_reward_ad_manager.hpp"
#include "ads/managers/reward_screens.hpp"

#include "qf/timers.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ads {

class RewardAdManager : public IRewardAdManager {
public:
  static constexpr std::int64_t CLOSE_AFTER_MS = 10000;
  static const std::vector<std::string>& builtInPriorityList();
  // What an unreadable order reply leaves: the built-in list without the test network.
  static const std::vector<std::string>& fallbackPriorityList();

  // Loads the screens of the host's orientation and asks for the order.
  explicit RewardAdManager(const AdDeps& deps);
  ~RewardAdManager() override;

  bool isRewardedVideoAvailable(const std::string& videoType, const std::string& videoTitle,
                                const std::string& bonusOffer, const std::string& bonusConfirmation) override;
  bool isRewardedVideoAvailableFiltered(const std::string&, const Filter&) override { return false; }
  void pause() override;
  void resume() override;
  void requestRewardedVideo() override;
  void requestRewardedVideoFiltered(const std::string&, const Filter&) override {}
  void supplyRewardUI(const qf::Function& showFunction) override;
  void listenForCurrencyEvent(const qf::Function&) override {}
  void customOptIn(bool optIn) override;
  void customOptInFiltered(bool, const Filter&) override {}
  void includeAdProvider(std::shared_ptr<AdNetworkBase> adProvider) override;
  void videoSuccess() override;
  void videoFail() override;
  void showCurrencyOffer() override {}
  void changeMediabrixZone(const std::string&, const std::string&, const std::string&, bool,
                           const std::string&) override {}

  // Applies a reply of "/api/getRewardedAdOrder" (the text as it came).
  void applyOrderReply(const std::string& text);

  const std::vector<std::shared_ptr<AdNetworkBase>>& providers() const { return adProviders_; }
  const std::vector<std::string>& priorityList() const { return rewardedAdPriorityList_; }
  const std::shared_ptr<AdNetworkBase>& chosenProvider() const { return rewardedVideoProvider_; }
  bool videoOutstanding() const { return videoOutstanding_; }
  const RewardScreens& screens() const { return *screens_; }
  RewardScreens& screens() { return *screens_; }
  const std::string& videoType() const { return videoType_; }
  const RewardScreens::Texts& texts() const { return texts_; }

private:
  using Screen = RewardScreens::Screen;
  void updateText(std::string title, std::string offer, std::string confirmation);
  void chooseProvider();
  void showRewardVideo();
  void showOptIn();
  void userOptIn();
  void userCancel();
  void result(bool earned);
  void closeScreen(Screen screen);
  void startCloseTimer(Screen screen);
  void stopInput();
  void resumeInputWhenNoScreen();
  void tellGame(const char* message);
  std::string withType(const std::string& prefix, const std::string& network) const;
  void debug(const std::string& text) const;
  void track(const std::string& event) const;

  AdDeps deps_;
  std::vector<std::shared_ptr<AdNetworkBase>> adProviders_;
  std::vector<std::string> rewardedAdPriorityList_ = builtInPriorityList();
  std::shared_ptr<AdNetworkBase> rewardedVideoProvider_;
  // The network of the video started last, for the result's trace.
  std::string playingNetwork_;
  bool videoOutstanding_ = false;
  qf::Function showOptInFunction_;
  std::string videoType_;
  RewardScreens::Texts texts_{"initial", "initial", "initial"};
  std::unique_ptr<RewardScreens> screens_;
  // One close timer per result screen shown; 0 when none runs.
  std::array<qf::TimerId, 3> closeTimers_{};
  bool inputStopped_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace ads
