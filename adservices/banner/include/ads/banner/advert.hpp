#pragma once
// One house advert: its picture (scaled by setting `ads`) under a hand
// pointer; a click logs statistic 5 with the advert's id and opens its link
// through the store context's opener, when its scheme is one links may
// have (a link without "://" is handed over whole, for the opener to judge).
#include "ads/banner/house_ad_list.hpp"
#include "ads/banner/picture_loader.hpp"
#include "ads/contracts/ad_deps.hpp"

#include "qf/display.hpp"

#include <memory>
#include <optional>
#include <string>

namespace ads {

// A link split at its first "://".
struct SimpleLink {
  std::optional<std::string> protocol;
  std::string remainder;
  static SimpleLink parse(const std::string& link);
  // No scheme, or one of the schemes links may have.
  bool allowed() const;
};

class Advert : public qf::Sprite {
public:
  // Scaled by setting `ads`; a click is reported to `deps.host` and opened through `deps.port`.
  Advert(const AdDeps& deps, AdvertEntry entry);
  const char* className() const override { return "Advert"; }
  // Starts the picture's load; the constructor's caller calls it once the
  // advert is owned.
  void loadImage();
  const std::string id, imageUrl, link;
  const std::shared_ptr<PictureLoader>& picture() const { return picture_; }

private:
  void onClick();
  AdDeps deps_;
  std::shared_ptr<PictureLoader> picture_;
};

} // namespace ads
