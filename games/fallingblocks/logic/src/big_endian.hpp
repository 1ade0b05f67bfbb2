#pragma once
// Signed 32-bit words as four big-endian bytes: the saved record's header and
// the generator's export both store their numbers this way.
#include "qf/value.hpp"

#include <cstddef>
#include <cstdint>

namespace fallingblocks {

inline void putBigEndian(qf::Bytes& out, std::int32_t n) {
  auto bits = std::uint32_t(n);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(bits >> shift));
}

// The caller checks that four bytes follow `at`.
inline std::int32_t bigEndianAt(const qf::Bytes& in, std::size_t at) {
  return std::int32_t(std::uint32_t(in[at]) << 24 | std::uint32_t(in[at + 1]) << 16 | std::uint32_t(in[at + 2]) << 8 |
                      std::uint32_t(in[at + 3]));
}

} // namespace fallingblocks
