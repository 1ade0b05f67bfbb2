#pragma once
// The base of every ad adapter: one adapter per ad network. Adapters are made
// with create(), which registers the new adapter with the managers it joins
// once it is whole.
//
// What an adapter owes its managers:
// - Interstitials: the manager calls showAd(location) on the adapter it
//   chose. One that cannot show (no fill, not ready, load failure) calls
//   showBackupAd() on the interstitial manager once for that show, at once
//   or later; a shown interstitial needs no report.
// - Reward videos: the manager asks isRewardedVideoAvailable, then
//   includesRewardUI(), then calls showRewardedVideo(). An adapter without
//   its own opt-in ends each video with exactly one videoSuccess() or
//   videoFail() on the reward manager, at once or later; one with its own
//   opt-in tells the game itself and reports nothing.
// - Game states and pause/resume reach every registered adapter.
// Reports may come from inside the manager's own call: managers set the
// state a report relies on before they call an adapter.
#include "ads/contracts/ad_deps.hpp"

#include "qf/display.hpp"

#include <memory>
#include <string>

namespace ads {

class IInterstitialAdManager;
class IRewardAdManager;

// The managers of the run, as the start-up made them; either may be missing.
struct AdManagers {
  std::shared_ptr<IInterstitialAdManager> interstitial;
  std::shared_ptr<IRewardAdManager> reward;
};

class AdNetworkBase : public qf::Sprite {
public:
  enum class Managers { None, Interstitial, Reward, Both };

  // Throws when the adapter's network cannot be set up or a manager it
  // registers with is missing; an adapter that registered before failing
  // stays registered. Adapters take the AdDeps they reach the host by first.
  template <class Adapter, class... Args>
  static std::shared_ptr<Adapter> create(const AdManagers& managers, Args&&... args) {
    auto adapter = std::make_shared<Adapter>(std::forward<Args>(args)...);
    adapter->registerWithManagers(managers);
    return adapter;
  }

  const char* className() const override { return "AdNetworkBase"; }

  // The name that the server's weights and the reward priority list use.
  std::string networkName;
  bool supportsRewardedVideo = false;

  virtual void showAd(const std::string& location);
  virtual void showRewardedVideo() {}
  virtual bool isRewardedVideoAvailable(const std::string& /*videoType*/, const std::string& /*videoTitle*/,
                                        const std::string& /*bonusOffer*/, const std::string& /*bonusConfirmation*/) {
    return false;
  }
  // True: the adapter asks the player itself, so no opt-in screen is shown.
  virtual bool includesRewardUI() { return false; }
  virtual bool isSupportsMoreGames() { return false; }
  virtual void showMoreGames() {}
  virtual void receiveGameState(const std::string& /*gameState*/) {}
  virtual void pause() {}
  virtual void resume() {}

protected:
  // Writes "Created Ad Provider:" and the name.
  AdNetworkBase(const AdDeps& deps, std::string networkName, Managers joins);
  // Joins the managers named at construction, interstitial first, and keeps
  // both for the adapter's reports (showBackupAd, videoSuccess, videoFail).
  virtual void registerWithManagers(const AdManagers& managers);
  // The managers of the run as the adapter was made with them; null when
  // missing or gone.
  std::shared_ptr<IInterstitialAdManager> interstitialAdManager() const { return managers_.interstitial.lock(); }
  std::shared_ptr<IRewardAdManager> rewardAdManager() const { return managers_.reward.lock(); }

  // The host's port, the settings and the ad host the adapter was made with.
  services::HostPort& port() const { return deps_.port; }
  const services::SettingsView& settings() const { return deps_.settings; }
  AdHost& host() const { return deps_.host; }

private:
  AdDeps deps_;
  Managers joins_;
  struct {
    std::weak_ptr<IInterstitialAdManager> interstitial;
    std::weak_ptr<IRewardAdManager> reward;
  } managers_;
};

} // namespace ads
