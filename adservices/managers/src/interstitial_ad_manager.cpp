// Stand-in until interstitial mediation is built: adapters are kept, no ad shows.
#include "ads/interstitial_ad_manager.hpp"

#include "qf/log.hpp"

namespace ads {

InterstitialAdManager::InterstitialAdManager() { qf::log::info("absent: InterstitialAdManager"); }
void InterstitialAdManager::showAd(const std::string& location, bool) {
  qf::log::info("absent: InterstitialAdManager showAd " + location);
}
void InterstitialAdManager::receiveGameState(const std::string& gameState) {
  qf::log::info("absent: InterstitialAdManager receiveGameState " + gameState);
}
void InterstitialAdManager::gameEnd() { qf::log::info("absent: InterstitialAdManager gameEnd"); }
void InterstitialAdManager::includeAdProvider(std::shared_ptr<AdNetworkBase> adProvider) {
  providers_.push_back(std::move(adProvider));
}
void InterstitialAdManager::showBackupAd() {}

} // namespace ads
