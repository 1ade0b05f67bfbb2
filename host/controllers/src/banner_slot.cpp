/*
 * Keeps at most one banner ad, replacing it on each make and hiding or advancing it as the picker
 * goes and comes.
 */
#include "host/controllers/banner_slot.hpp"

#include "host/core/app_context.hpp"
#include "host/core/host_services.hpp"

#include "qf/display.hpp"

#include <cmath>

namespace host {

void BannerSlot::make(const qf::DisplayObject& slot, const std::string& gameId) {
  auto& maker = services_.banner;
  if (!maker) return;
  showing_ = true;
  shutDown();
  ad_ = maker(stage_, context_->info(), gameId);
  if (!ad_) return;
  ad_->log = log_;
  ad_->loadAndShowAd(int(std::lround(slot.x)), int(std::lround(slot.y)));
}

void BannerSlot::pickerHidden() {
  if (showing_ && ad_) ad_->hideAd();
}

void BannerSlot::pickerShown() {
  if (!showing_ || !ad_) return;
  ad_->showNextAd();
  ad_->showAd();
}

// Moving ad_ out first leaves it null, so a second call does nothing.
void BannerSlot::shutDown() {
  if (std::shared_ptr<ads::IInGameAd> banner = std::move(ad_)) banner->shutdownAd();
}

} // namespace host
