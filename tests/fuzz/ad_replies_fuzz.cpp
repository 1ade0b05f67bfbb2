// Replies of the ad server (network choice, reward order) and house-ad
// lists, as the managers and the banner read them.
#include "ads/server/ad_server_replies.hpp"
#include "ads/banner/house_ad_list.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ads::parseNetworkChoice(text);
  ads::parseRewardOrder(text);
  ads::parseHouseAdList(text);
  return 0;
}
