/*
 * Declares an interstitial manager that keeps its adapters in a vector of shared pointers, so a
 * listed adapter stays alive.
 */
#pragma once
// Interstitials chosen by the server's network weights, with backups.
#include "ads/ad_network_base.hpp"
#include "ads/i_interstitial_ad_manager.hpp"

#include <vector>

namespace ads {

class InterstitialAdManager : public IInterstitialAdManager {
public:
  InterstitialAdManager();
  void showAd(const std::string& location, bool forcedView = false) override;
  void receiveGameState(const std::string& gameState) override;
  void gameEnd() override;
  void includeAdProvider(std::shared_ptr<AdNetworkBase> adProvider) override;
  void showBackupAd() override;

  // Returns the live list, not a copy: adding an adapter can invalidate iterators a caller still
  // holds.
  const std::vector<std::shared_ptr<AdNetworkBase>>& providers() const { return providers_; }

private:
  std::vector<std::shared_ptr<AdNetworkBase>> providers_;
};

} // namespace ads
