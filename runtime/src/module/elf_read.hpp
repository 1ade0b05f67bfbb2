#pragma once
// Bounded reads of ELF headers from bytes that carry no alignment promise.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace qf::elf {

// Reads a T at `offset`, or fails when it does not fit.
template <class T> bool readAt(std::span<const std::uint8_t> bytes, std::uint64_t offset, T& out) {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(&out, bytes.data() + offset, sizeof(T));
  return true;
}

// Whether [offset, offset + size) lies inside the bytes.
inline bool fits(std::span<const std::uint8_t> bytes, std::uint64_t offset, std::uint64_t size) {
  return offset <= bytes.size() && size <= bytes.size() - offset;
}

inline std::string malformed(const char* what) { return std::string("malformed ELF file: ") + what; }

} // namespace qf::elf
