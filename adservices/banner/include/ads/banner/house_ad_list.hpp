#pragma once
// The house-ad list, from the feed or packaged: a root `adverts` whose
// `advert` children (attributes `id`, `imageUrl`, `link`) are the rotation
// order. Lists come from outside: no document type is expanded, and an
// attribute that is missing reads as "".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

struct AdvertEntry {
  std::string id, imageUrl, link;
};

// The adverts in order; none when the text is not well-formed XML. At most
// MAX_ADVERTS are read.
std::optional<std::vector<AdvertEntry>> parseHouseAdList(std::string_view text);
constexpr std::size_t MAX_ADVERTS = 100;

} // namespace ads
