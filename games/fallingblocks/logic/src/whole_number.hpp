#pragma once
// Stored numbers arrive as doubles (AMF3 and the local store both write whole
// numbers that way); the saved record and the storage slots take one only
// when it is a whole number that fits a signed 32-bit integer.
#include "qf/value.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace fallingblocks {

inline std::optional<std::int32_t> wholeInt32(const qf::Value& v) {
  if (!v.isNumber()) return std::nullopt;
  double n = v.number();
  if (!std::isfinite(n) || n != std::trunc(n) || n < std::numeric_limits<std::int32_t>::min() ||
      n > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return std::int32_t(n);
}

} // namespace fallingblocks
