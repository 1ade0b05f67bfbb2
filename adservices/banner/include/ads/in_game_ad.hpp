#pragma once
// The house-ad banner of one game: its adverts rotate in a container on the
// stage, just above the picker.
#include "ads/i_in_game_ad.hpp"
#include "services/host_port.hpp"

namespace qf {
class Stage;
}

namespace ads {

class InGameAd : public IInGameAd {
public:
  // Nothing loads yet. The stand-in keeps only the game id it reports.
  InGameAd(qf::Stage& stage, services::StoreContextInfo context, std::string gameId);
  void loadAndShowAd(int x, int y) override;
  void showNextAd() override;
  void showAd() override;
  void hideAd() override;
  void shutdownAd() override;

private:
  std::string gameId_;
  bool shutDown_ = false;
};

} // namespace ads
