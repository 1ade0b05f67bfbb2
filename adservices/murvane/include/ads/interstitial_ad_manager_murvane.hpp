#pragma once
// Interstitials from the publisher's mediation extension; adapters that
// register with it are not recorded.
#include "ads/ad_network_base.hpp"
#include "ads/i_interstitial_ad_manager.hpp"

namespace ads {

class InterstitialAdManagerMurvane : public IInterstitialAdManager {
public:
  InterstitialAdManagerMurvane();
  void showAd(const std::string& location, bool forcedView = false) override;
  void receiveGameState(const std::string& gameState) override;
  void gameEnd() override;
  void includeAdProvider(std::shared_ptr<AdNetworkBase> adProvider) override;
  void showBackupAd() override;
};

} // namespace ads
