#pragma once
// A zip archive whose entries are stored as they are, so tests can write any
// content and any damage into it, past the packer's checks.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qf::testing_support {

inline std::uint32_t crc32(const std::string& s) {
  std::uint32_t c = 0xFFFFFFFF;
  for (unsigned char ch : s) {
    c ^= ch;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// `deflated`: each entry is written as deflate data (one block that keeps
// the bytes as they are), as packers may write it.
inline std::vector<std::uint8_t> storedZip(const std::vector<std::pair<std::string, std::string>>& entries,
                                           bool deflated = false) {
  std::vector<std::uint8_t> out, central;
  auto u16 = [](std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
  };
  auto u32 = [&](std::vector<std::uint8_t>& b, std::uint32_t v) {
    u16(b, v & 0xFFFF);
    u16(b, v >> 16);
  };
  for (auto& [name, data] : entries) {
    auto offset = std::uint32_t(out.size()), crc = crc32(data), size = std::uint32_t(data.size());
    std::string packed = data;
    if (deflated) {
      // The last block, kept as it is: its length, and that length's complement.
      std::uint16_t n = std::uint16_t(size), notN = std::uint16_t(~n);
      packed = std::string{char(1), char(n & 0xFF), char(n >> 8), char(notN & 0xFF), char(notN >> 8)} + data;
    }
    auto packedSize = std::uint32_t(packed.size());
    for (std::vector<std::uint8_t>* b : {&out, &central}) {
      u32(*b, b == &out ? 0x04034b50 : 0x02014b50);
      if (b == &central) u16(*b, 20);
      for (std::uint32_t v : {20u, 0u, deflated ? 8u : 0u, 0u, 0x21u}) u16(*b, v); // version, flags, method, time, date
      for (std::uint32_t v : {crc, packedSize, size}) u32(*b, v);
      u16(*b, std::uint32_t(name.size()));
      u16(*b, 0);
      if (b == &central) {
        for (int i = 0; i < 3; ++i) u16(*b, 0); // comment, disk, internal attributes
        u32(*b, 0);
        u32(*b, offset);
      }
      b->insert(b->end(), name.begin(), name.end());
    }
    out.insert(out.end(), packed.begin(), packed.end());
  }
  auto centralAt = std::uint32_t(out.size());
  out.insert(out.end(), central.begin(), central.end());
  u32(out, 0x06054b50);
  for (std::uint32_t v : {0u, 0u, std::uint32_t(entries.size()), std::uint32_t(entries.size())}) u16(out, v);
  u32(out, std::uint32_t(central.size()));
  u32(out, centralAt);
  u16(out, 0);
  return out;
}

} // namespace qf::testing_support
