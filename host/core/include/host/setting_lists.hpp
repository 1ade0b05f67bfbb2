#pragma once
// Lists inside a setting: entries joined by ";", each a name followed by its
// values, all joined by ",".
#include <optional>
#include <string_view>
#include <vector>

namespace host {

// The pieces between separators, empty ones included; one piece without a separator.
std::vector<std::string_view> splitAt(std::string_view text, char separator);

struct SettingEntry {
  std::string_view name;
  // The text after the first "," up to the next; none without a ",".
  std::optional<std::string_view> value;
};
SettingEntry entryOf(std::string_view entry);

} // namespace host
