#pragma once
// A link split at its first "://" into scheme and remainder.
#include <optional>
#include <string>
#include <string_view>

namespace host {

struct SimpleURL {
  // The text before the first "://"; none when the link holds no "://".
  std::optional<std::string> protocol;
  // Everything after the first "://", or the whole link without a scheme.
  std::string rest;

  static SimpleURL parseString(std::string_view url);
  // The link as it is opened: protocol + "://" + rest, or rest alone.
  std::string address() const;
  bool operator==(const SimpleURL&) const = default;
};

} // namespace host
