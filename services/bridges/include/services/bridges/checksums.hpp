#pragma once
// The two checksums of the tool extension's device-id hash: CRC-32 as gzip
// and PNG define it, and Adler-32 as zlib (RFC 1950) does.
#include "qf/value.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace services {

class CRC32 {
public:
  void reset() { crc_ = 0; }
  void update(const qf::Bytes& bytes);
  // Adds the text's UTF-8 bytes.
  void writeString(std::string_view text);
  std::uint32_t getValue() const { return crc_; }

private:
  void add(const std::uint8_t* data, std::size_t size);
  std::uint32_t crc_ = 0;
};

class Adler {
public:
  static std::uint32_t stringChecksum(std::string_view text);
  // Over `length` bytes from `index` (0: to the end), both clamped to the
  // bytes present.
  static std::uint32_t checkSum(const qf::Bytes& bytes, std::size_t index = 0, std::size_t length = 0);
};

} // namespace services
