// Stand-in until the banner is built: it notes where it would stand, and
// shows nothing.
#include "ads/in_game_ad.hpp"

#include "qf/log.hpp"

namespace ads {

InGameAd::InGameAd(qf::Stage&, services::StoreContextInfo, std::string gameId) : gameId_(std::move(gameId)) {}

void InGameAd::loadAndShowAd(int x, int y) {
  if (shutDown_) return;
  qf::log::info("absent: InGameAd " + gameId_ + " at " + std::to_string(x) + "," + std::to_string(y));
}

void InGameAd::showNextAd() {}
void InGameAd::showAd() {}
void InGameAd::hideAd() {}
void InGameAd::shutdownAd() { shutDown_ = true; }

} // namespace ads
