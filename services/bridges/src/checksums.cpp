/*
 * Computes both checksums over raw bytes. CRC32 keeps its running value between calls, so data can
 * be fed in pieces until reset(); Adler starts afresh at each call.
 */
#include "services/bridges/checksums.hpp"

#include <algorithm>
#include <array>

namespace services {
namespace {

// Entry n holds the CRC step for the byte n with its 8 bits worked off in advance, so add() needs
// one lookup per byte.
const std::array<std::uint32_t, 256>& crcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

std::uint32_t adler32(const std::uint8_t* data, std::size_t size) {
  constexpr std::uint32_t MOD = 65521;
  // 5552 bytes is the most that can be summed before the 32-bit sums could overflow.
  constexpr std::size_t RUN = 5552;
  // No bytes give 1; the single byte 97 makes both sums 98 and the result 0x00620062.
  std::uint32_t a = 1, b = 0;
  while (size > 0) {
    std::size_t run = std::min(size, RUN);
    size -= run;
    for (; run > 0; --run) {
      a += *data++;
      b += a;
    }
    a %= MOD;
    b %= MOD;
  }
  return (b << 16) | a;
}

const std::uint8_t* bytesOf(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

} // namespace

void CRC32::add(const std::uint8_t* data, std::size_t size) {
  const auto& table = crcTable();
  // Undoes the closing inversion of the previous call, so adding "a" and then "b" equals adding
  // "ab".
  std::uint32_t c = crc_ ^ 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  crc_ = c ^ 0xFFFFFFFFu;
}

void CRC32::update(const qf::Bytes& bytes) { add(bytes.data(), bytes.size()); }

void CRC32::writeString(std::string_view text) { add(bytesOf(text), text.size()); }

std::uint32_t Adler::stringChecksum(std::string_view text) { return adler32(bytesOf(text), text.size()); }

std::uint32_t Adler::checkSum(const qf::Bytes& bytes, std::size_t index, std::size_t length) {
  std::size_t start = std::min(index, bytes.size());
  std::size_t available = bytes.size() - start;
  // Of 10 bytes, index 8 with length 5 covers 2; index 12 covers none and gives 1.
  std::size_t size = length == 0 ? available : std::min(length, available);
  return adler32(bytes.data() + start, size);
}

} // namespace services
