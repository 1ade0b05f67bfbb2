/*
 * Builds all adverts up front, then swaps a single child as the index moves. Stepping goes through
 * showAdvert, which keeps currentIndex_ and shown_ in step with the displayed child.
 */
#include "ads/banner/advert_rotator.hpp"

#include "ads/contracts/ad_trace.hpp"

namespace ads {

AdvertRotator::AdvertRotator(const AdDeps& deps, const std::vector<AdvertEntry>& entries) {
  for (const AdvertEntry& entry : entries) {
    auto advert = qf::make<Advert>(deps, entry);
    advert->loadImage();
    adverts_.push_back(std::move(advert));
  }
  showAdvert(0);
}

void AdvertRotator::showAdvert(int index) {
  if (adverts_.empty()) return;
  int count = int(adverts_.size());
  // With three adverts, -1 becomes 2 and 3 becomes 0. An index further out also lands on an end;
  // there is no modulo.
  if (index < 0) index = count - 1;
  if (index >= count) index = 0;
  if (shown_) removeChild(shown_.get());
  currentIndex_ = index;
  shown_ = adverts_[std::size_t(index)];
  addChild(shown_);
  adTrace("banner advert " + shown_->id + " shown");
}

void AdvertRotator::dispose() {
  if (parent()) parent()->removeChild(this);
  if (shown_) removeChild(shown_.get());
  shown_.reset();
  adverts_.clear();
  currentIndex_ = 0;
}

} // namespace ads
