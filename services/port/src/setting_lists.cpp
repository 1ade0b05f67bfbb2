/*
 * Cuts a setting into entries and an entry into name and value as views into the caller's text,
 * copying only the value found. Nothing is trimmed, so spaces count.
 */
#include "services/port/setting_lists.hpp"

namespace services {

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    std::size_t at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

SettingEntry entryOf(std::string_view entry) {
  std::size_t comma = entry.find(',');
  if (comma == std::string_view::npos) return {entry, std::nullopt};
  std::string_view after = entry.substr(comma + 1);
  // "a,b,c" gives "a" and "b"; "a," gives an empty value, not none.
  return {entry.substr(0, comma), after.substr(0, after.find(','))};
}

std::optional<std::string> subSettingOf(std::string_view settingValue, std::string_view sub) {
  for (std::string_view piece : splitAt(settingValue, ';')) {
    SettingEntry entry = entryOf(piece);
    if (entry.name != sub) continue;
    // The first match decides: "a;a,1" gives none for "a".
    if (!entry.value) return std::nullopt;
    return std::string(*entry.value);
  }
  return std::nullopt;
}

} // namespace services
