#pragma once
// A read-only byte array with its own read position; multi-byte values are
// big-endian. Reads past the end give 0 and leave the position at the end.
#include "qf/shared_bytes.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fallingblocks {

class ByteReader {
public:
  explicit ByteReader(qf::SharedBytes bytes) : bytes_(std::move(bytes)) {}

  const qf::SharedBytes& bytes() const { return bytes_; }
  std::size_t length() const { return bytes_.size(); }
  std::size_t position() const { return position_; }
  std::size_t bytesAvailable() const { return bytes_.size() - position_; }

  std::uint8_t readUnsignedByte();
  std::uint16_t readUnsignedShort();
  // `n` bytes as text (fewer when the array ends first).
  std::string readUTFBytes(std::size_t n);

private:
  qf::SharedBytes bytes_;
  std::size_t position_ = 0;
};

} // namespace fallingblocks
