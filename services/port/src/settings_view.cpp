/*
 * Reads through get alone, so a missing key gives false for a flag and none for an entry inside a
 * list.
 */
#include "services/port/settings_view.hpp"

#include "services/port/setting_lists.hpp"

namespace services {

bool SettingsView::is(std::string_view key, std::string_view flag) const {
  auto value = get(key);
  return value && *value == flag;
}

std::optional<std::string> SettingsView::sub(std::string_view key, std::string_view sub) const {
  auto value = get(key);
  if (!value) return std::nullopt;
  return subSettingOf(*value, sub);
}

} // namespace services
