#pragma once
// The picker's banner slot ("content_ad300x250_<id>"): one house-ad banner
// within the picker's reach, hidden while a game or another page covers the
// picker and shown again with the picker.
#include "host/controllers/host_log.hpp"

#include "ads/contracts/i_in_game_ad.hpp"

#include <memory>
#include <string>

namespace qf {
class DisplayObject;
class Stage;
} // namespace qf

namespace host {

class AppContext;
struct HostServices;

class BannerSlot {
public:
  // The banner is made by the services' banner maker, on `stage`, for the store context.
  BannerSlot(qf::Stage& stage, std::shared_ptr<AppContext> context, const HostServices& services, const HostLog& log)
      : stage_(stage), context_(std::move(context)), services_(services), log_(log) {}
  BannerSlot(const BannerSlot&) = delete;
  BannerSlot& operator=(const BannerSlot&) = delete;

  // A banner at the slot's place (its parent's coordinates, taken as the
  // stage's); an earlier one of the same walk ends.
  void make(const qf::DisplayObject& slot, const std::string& gameId);
  // The picker left the stage, or came back.
  void pickerHidden();
  void pickerShown();
  // An ended banner does nothing more: it is let go.
  void shutDown();

  // Null without a banner.
  const std::shared_ptr<ads::IInGameAd>& ad() const { return ad_; }
  // A walk asked for a banner.
  bool showing() const { return showing_; }

private:
  qf::Stage& stage_;
  std::shared_ptr<AppContext> context_;
  const HostServices& services_;
  const HostLog& log_;
  std::shared_ptr<ads::IInGameAd> ad_;
  bool showing_ = false;
};

} // namespace host
