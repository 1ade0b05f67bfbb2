/*
 * Reads bytes, shorts and text in sequence from a shared byte array, moving the position on with
 * each read.
 */
#include "byte_reader.hpp"

#include <algorithm>

namespace fallingblocks {

std::uint8_t ByteReader::readUnsignedByte() { return position_ < bytes_.size() ? bytes_.data()[position_++] : 0; }

std::uint16_t ByteReader::readUnsignedShort() {
  // Read in its own statement because the operands of | have no fixed order of evaluation; bytes 1
  // and 2 give 258.
  std::uint16_t high = readUnsignedByte();
  return static_cast<std::uint16_t>(high << 8 | readUnsignedByte());
}

std::string ByteReader::readUTFBytes(std::size_t n) {
  n = std::min(n, bytesAvailable());
  std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), n);
  position_ += n;
  return text;
}

} // namespace fallingblocks
