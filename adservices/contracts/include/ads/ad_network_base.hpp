#pragma once
// The base of every ad adapter: one adapter per ad network. Adapters are made
// with create(), which registers the new adapter with the managers it joins
// once it is whole.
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
  // registers with is missing; an adapter that registered before failing stays registered.
  template <class Adapter> static std::shared_ptr<Adapter> create(const AdManagers& managers) {
    auto adapter = std::make_shared<Adapter>();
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
  AdNetworkBase(std::string networkName, Managers joins);
  // Joins the managers named at construction, interstitial first.
  virtual void registerWithManagers(const AdManagers& managers);

private:
  Managers joins_;
};

} // namespace ads
