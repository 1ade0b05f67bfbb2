// Stand-in until the mediation-extension managers are built: no ad shows.
#include "ads/interstitial_ad_manager_murvane.hpp"

#include "qf/log.hpp"

namespace ads {

InterstitialAdManagerMurvane::InterstitialAdManagerMurvane() { qf::log::info("absent: InterstitialAdManagerMurvane"); }
void InterstitialAdManagerMurvane::showAd(const std::string&, bool) {}
void InterstitialAdManagerMurvane::receiveGameState(const std::string&) {}
void InterstitialAdManagerMurvane::gameEnd() {}
void InterstitialAdManagerMurvane::includeAdProvider(std::shared_ptr<AdNetworkBase>) {}
void InterstitialAdManagerMurvane::showBackupAd() {}

} // namespace ads
