#include "ads/banner/house_ad_list.hpp"

#include <pugixml.hpp>

namespace ads {

std::optional<std::vector<AdvertEntry>> parseHouseAdList(std::string_view text) {
  pugi::xml_document document;
  // Neither a document type nor entities beyond the predefined ones are read.
  unsigned options = pugi::parse_default & ~pugi::parse_doctype;
  if (!document.load_buffer(text.data(), text.size(), options)) return std::nullopt;
  std::vector<AdvertEntry> adverts;
  for (pugi::xml_node advert : document.document_element().children("advert")) {
    if (adverts.size() == MAX_ADVERTS) break;
    adverts.push_back({advert.attribute("id").value(), advert.attribute("imageUrl").value(),
                       advert.attribute("link").value()});
  }
  return adverts;
}

} // namespace ads
