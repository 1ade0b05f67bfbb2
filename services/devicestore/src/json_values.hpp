#pragma once
// JSON text to and from the store's values. Replies come from a server and
// the document from the disk, so both are read with bounds: a text that is
// larger or nests deeper than these is refused rather than read.
#include "qf/value.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace services::dso {

constexpr std::size_t MAX_JSON_BYTES = std::size_t(1) << 20;
constexpr int MAX_JSON_DEPTH = 64;

// The value of `text`, or none with `error` saying why (not JSON, too large, too deep).
std::optional<qf::Value> parseJson(std::string_view text, std::string* error);
// Texts, numbers, flags, lists and objects as JSON; anything JSON cannot
// carry (functions, bytes, numbers that are not finite) as null.
std::string toJson(const qf::Value& value);

} // namespace services::dso
