/*
 * Maps a platform number to its lowercase name by position, so the order of the table is the
 * numbering.
 */
#include "host/core/platform_type.hpp"

#include <array>

namespace host {

std::string PlatformType::platformToString(int platform) {
  static constexpr std::array<const char*, 17> names{
      "nook", "amazon", "desktop", "samsung", "appworld", "nabi", "googleplay", "ark", "snappcloud",
      "ios",  "meep",   "mobiroo", "tstore",  "synapsy",  "appebee", "mobile8", "opera"};
  // Tests for negatives before the cast, which would turn -1 into a huge index.
  if (platform < 0 || std::size_t(platform) >= names.size()) return "unknown";
  return names[std::size_t(platform)];
}

} // namespace host
