#pragma once
// The application descriptor's settings as services and advertising read
// them: read-only, and handed to each part when it is made, so two parts
// made from different descriptors each hear their own.
#include <optional>
#include <string>
#include <string_view>

namespace services {

class SettingsView {
public:
  virtual ~SettingsView() = default;
  // The setting's value; none when the descriptor has no such key.
  virtual std::optional<std::string> get(std::string_view key) const = 0;
  // The descriptor's id; the empty text before the settings are read.
  virtual std::string applicationId() const = 0;

  // Presence alone switches most features on; an empty value counts.
  bool has(std::string_view key) const { return get(key).has_value(); }
  // Flags are compared with their exact text ("true", "skip", ...).
  bool is(std::string_view key, std::string_view flag) const;
  // The value of the entry named `sub` inside the setting (see setting_lists.hpp).
  std::optional<std::string> sub(std::string_view key, std::string_view sub) const;
};

} // namespace services
