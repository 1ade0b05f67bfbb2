#pragma once
// Shows one advert of a list at a time; the next or the previous one only
// when asked, wrapping at both ends.
#include "ads/banner/advert.hpp"

#include <memory>
#include <vector>

namespace ads {

class AdvertRotator : public qf::Sprite {
public:
  // One advert per entry, in order, all pictures loading at once; shows the first.
  AdvertRotator(const AdDeps& deps, const std::vector<AdvertEntry>& entries);
  const char* className() const override { return "AdvertRotator"; }
  // Below 0 wraps to the last, past the end to the first.
  void showAdvert(int index);
  void nextAdvert() { showAdvert(currentIndex_ + 1); }
  void previousAdvert() { showAdvert(currentIndex_ - 1); }
  // Off its parent, no adverts, none shown.
  void dispose();

  int currentIndex() const { return currentIndex_; }
  const std::shared_ptr<Advert>& shownAdvert() const { return shown_; }
  const std::vector<std::shared_ptr<Advert>>& adverts() const { return adverts_; }

private:
  std::vector<std::shared_ptr<Advert>> adverts_;
  std::shared_ptr<Advert> shown_;
  int currentIndex_ = 0;
};

} // namespace ads
