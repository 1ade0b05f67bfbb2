#pragma once
// The house-ad banner of one placement: it reads its advert list (the
// maker's feed, or the packaged list when the store context has no more
// games), shows the first advert in a rotator inside its area, and puts the
// area on the stage at index 1, directly above the game module or the
// picker. The advert changes only on showNextAd. A feed that fails or lists
// no advert falls back to the packaged list, once.
//
// A banner hidden while its list loads stays hidden; its adverts appear when
// it is shown again, and statistic 9 is logged only when a list's adverts
// are really put on the display.
#include "ads/banner/advert_rotator.hpp"
#include "ads/contracts/i_in_game_ad.hpp"
#include "ads/contracts/ad_deps.hpp"

#include "qf/http.hpp"

#include <memory>
#include <string>

namespace qf {
class Stage;
}

namespace ads {

class InGameAd : public IInGameAd, public std::enable_shared_from_this<InGameAd> {
public:
  static constexpr std::int64_t MAX_LIST_BYTES = 1 << 20;
  // Nothing loads yet.
  InGameAd(const AdDeps& deps, qf::Stage& stage, services::StoreContextInfo context, std::string gameId);
  ~InGameAd() override;
  void loadAndShowAd(int x, int y) override;
  void showNextAd() override;
  void showAd() override;
  void hideAd() override;
  void shutdownAd() override;

  // The banner's area once placed (tests, pictures); null before or after.
  const std::shared_ptr<qf::Sprite>& area() const { return adContainer_; }
  const std::shared_ptr<AdvertRotator>& rotator() const { return adRotator_; }
  bool visible() const { return visible_; }
  bool disposed() const { return disposed_; }

private:
  void loadList(const std::string& address, bool local);
  void loadLocal();
  void onList(const std::string& text);
  void onListFailed(const std::string& why);
  void showRotator();
  void say(const std::string& text, int level = 0);

  AdDeps deps_;
  qf::Stage* stage_;
  services::StoreContextInfo context_;
  std::string gameId_;
  std::shared_ptr<qf::Sprite> adContainer_;
  std::shared_ptr<AdvertRotator> adRotator_;
  bool loadingLocal_ = false;
  bool visible_ = false;
  bool disposed_ = false;
  // Statistic 9 was logged for the rotator shown.
  bool viewLogged_ = false;
  qf::HttpHandle request_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace ads
