#pragma once
// The interstitial manager's contract.
#include <memory>
#include <string>

namespace ads {

class AdNetworkBase;

class IInterstitialAdManager {
public:
  virtual ~IInterstitialAdManager() = default;
  // One interstitial request at a named location; `forcedView` passes the
  // game services' veto. Nothing is reported back.
  virtual void showAd(const std::string& location, bool forcedView = false) = 0;
  virtual void receiveGameState(const std::string& gameState) = 0;
  // The host calls it at "game_end", before receiveGameState.
  virtual void gameEnd() = 0;
  virtual void includeAdProvider(std::shared_ptr<AdNetworkBase> adProvider) = 0;
  // The adapter chosen last could not show its interstitial.
  virtual void showBackupAd() = 0;
};

} // namespace ads
