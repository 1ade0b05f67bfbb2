#pragma once
// Lists inside a setting: entries joined by ";", each a name followed by its
// values, all joined by ",". The host reads its own settings this way, and
// services read theirs through the host port by the same rule.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// The pieces between separators, empty ones included; one piece without a separator.
std::vector<std::string_view> splitAt(std::string_view text, char separator);

struct SettingEntry {
  std::string_view name;
  // The text after the first "," up to the next; none without a ",".
  std::optional<std::string_view> value;
};
SettingEntry entryOf(std::string_view entry);

// The value of the first ";"-separated entry of `settingValue` named `sub`;
// none when there is no such entry or it has no ",".
std::optional<std::string> subSettingOf(std::string_view settingValue, std::string_view sub);

} // namespace services
