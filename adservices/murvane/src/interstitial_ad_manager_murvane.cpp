/*
 * Passes interstitial requests to the extension through a Murvane bridge made in the constructor,
 * and turns its dismissed and failed events into game notifications. showAd returns no outcome, so
 * the game learns the result only from those two handlers.
 */
#include "ads/murvane/interstitial_ad_manager_murvane.hpp"

#include "ads/murvane/murvane.hpp"
#include "services/port/host_port.hpp"

namespace ads {

InterstitialAdManagerMurvane::InterstitialAdManagerMurvane(const AdDeps& deps) : deps_(deps) {
  deps_.port.textDebug("InterstitialAdManagerMurvane:: constructor");
  murvane_ = std::make_shared<Murvane>();
}

void InterstitialAdManagerMurvane::showAd(const std::string&, bool) {
  deps_.port.textDebug("InterstitialAdManagerMurvane:: showAd");
  murvane_->showInterstitialAd();
}

// These overrides are deliberately empty: game state, game end, added providers and backup
// requests change nothing here.
void InterstitialAdManagerMurvane::receiveGameState(const std::string&) {}
void InterstitialAdManagerMurvane::gameEnd() {}
void InterstitialAdManagerMurvane::includeAdProvider(std::shared_ptr<AdNetworkBase>) {}
void InterstitialAdManagerMurvane::showBackupAd() {}

// Availability is not passed on to the game.
void InterstitialAdManagerMurvane::onInterstitialAdsAvailable(qf::Event&) {}

void InterstitialAdManagerMurvane::onInterstitialAdDismissed(qf::Event&) {
  deps_.port.textDebug("InterstitialAdManagerMurvane:: onInterstitialAdDismissed");
  deps_.port.notifyGame("interstitialDismissed");
}

void InterstitialAdManagerMurvane::onInterstitialAdFailed(qf::Event&) {
  deps_.port.textDebug("InterstitialAdManagerMurvane:: onInterstitialAdFailed");
  deps_.port.notifyGame("interstitialFailed");
}

} // namespace ads
