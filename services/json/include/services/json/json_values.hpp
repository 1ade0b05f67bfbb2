#pragma once
// JSON text to and from values, for what the services exchange with servers.
// Replies come from outside, so they are read with bounds: a text larger or
// nesting deeper than these is refused rather than read.
#include "qf/value.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace services {

constexpr std::size_t MAX_JSON_BYTES = std::size_t(1) << 20;
constexpr int MAX_JSON_DEPTH = 64;

// The value of `text` (objects keep their members' order), or none with
// `error` saying why (not JSON, too large, too deep).
std::optional<qf::Value> parseJson(std::string_view text, std::string* error = nullptr);
// Texts, numbers, flags, lists and objects as JSON, whole numbers without a
// fraction; anything JSON cannot carry (functions, bytes, numbers that are
// not finite, values nested deeper than MAX_JSON_DEPTH) as null.
std::string toJson(const qf::Value& value);

} // namespace services
