#pragma once
// A server's JSON reply as a value, read with bounds on its size and depth.
#include "qf/value.hpp"

#include <optional>
#include <string_view>

namespace services::api {

constexpr int MAX_REPLY_DEPTH = 64;

// None when the text is no JSON, nests deeper than MAX_REPLY_DEPTH, or is
// longer than `maxBytes`.
std::optional<qf::Value> parseReply(std::string_view text, std::size_t maxBytes);

} // namespace services::api
