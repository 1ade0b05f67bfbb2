// Stand-in until the mediation-extension managers are built: no ad shows.
#include "ads/interstitial_ad_manager_murvane.hpp"

#include "qf/log.hpp"

namespace ads {

InterstitialAdManagerMurvane::InterstitialAdManagerMurvane() { qf::log::info("absent: InterstitialAdManagerMurvane"); }
void InterstitialAdManagerMurvane::showAd(const std::string& location, bool) {
  qf::log::info("absent: InterstitialAdManagerMurvane showAd " + location);
}
void InterstitialAdManagerMurvane::receiveGameState(const std::string& gameState) {
  qf::log::info("absent: InterstitialAdManagerMurvane receiveGameState " + gameState);
}
void InterstitialAdManagerMurvane::gameEnd() { qf::log::info("absent: InterstitialAdManagerMurvane gameEnd"); }
void InterstitialAdManagerMurvane::includeAdProvider(std::shared_ptr<AdNetworkBase>) {}
void InterstitialAdManagerMurvane::showBackupAd() {}

} // namespace ads
