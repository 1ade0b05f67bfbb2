#pragma once
// Interstitials from the publisher's mediation extension: every request asks
// the extension, and the game hears only what the extension reports.
// Adapters that register with it are not recorded.
#include "ads/contracts/ad_network_base.hpp"
#include "ads/contracts/i_interstitial_ad_manager.hpp"

namespace qf {
class Event;
}

namespace ads {

class Murvane;

class InterstitialAdManagerMurvane : public IInterstitialAdManager {
public:
  // Makes the bridge to the extension, which its reward partner shares.
  explicit InterstitialAdManagerMurvane(const AdDeps& deps);
  // Location and force play no part: no skip rule applies.
  void showAd(const std::string& location, bool forcedView = false) override;
  void receiveGameState(const std::string& gameState) override;
  void gameEnd() override;
  void includeAdProvider(std::shared_ptr<AdNetworkBase> adProvider) override;
  void showBackupAd() override;

  // The extension's interstitial events, attached by the reward manager's set-up.
  void onInterstitialAdsAvailable(qf::Event& event);
  void onInterstitialAdDismissed(qf::Event& event);
  void onInterstitialAdFailed(qf::Event& event);

  const std::shared_ptr<Murvane>& bridge() const { return murvane_; }

private:
  AdDeps deps_;
  std::shared_ptr<Murvane> murvane_;
};

} // namespace ads
