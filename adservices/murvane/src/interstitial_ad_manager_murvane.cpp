#include "ads/murvane/interstitial_ad_manager_murvane.hpp"

#include "ads/murvane/murvane.hpp"
#include "services/port/host_port.hpp"

namespace ads {

using services::HostPort;

InterstitialAdManagerMurvane::InterstitialAdManagerMurvane() {
  HostPort::current().textDebug("InterstitialAdManagerMurvane:: constructor");
  murvane_ = Murvane::getInstance();
}

void InterstitialAdManagerMurvane::showAd(const std::string&, bool) {
  HostPort::current().textDebug("InterstitialAdManagerMurvane:: showAd");
  murvane_->showInterstitialAd();
}

void InterstitialAdManagerMurvane::receiveGameState(const std::string&) {}
void InterstitialAdManagerMurvane::gameEnd() {}
void InterstitialAdManagerMurvane::includeAdProvider(std::shared_ptr<AdNetworkBase>) {}
void InterstitialAdManagerMurvane::showBackupAd() {}

void InterstitialAdManagerMurvane::onInterstitialAdsAvailable(qf::Event&) {}

void InterstitialAdManagerMurvane::onInterstitialAdDismissed(qf::Event&) {
  HostPort::current().textDebug("InterstitialAdManagerMurvane:: onInterstitialAdDismissed");
  HostPort::current().notifyGame("interstitialDismissed");
}

void InterstitialAdManagerMurvane::onInterstitialAdFailed(qf::Event&) {
  HostPort::current().textDebug("InterstitialAdManagerMurvane:: onInterstitialAdFailed");
  HostPort::current().notifyGame("interstitialFailed");
}

} // namespace ads
