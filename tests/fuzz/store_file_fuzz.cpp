// Store files as the local store reads them. The checksum would stop almost
// every changed input at the header, so each input is also read once more
// with its header made right, which takes the reader into the payload.
#include "qf/internal/store_file.hpp"

#include <cstdint>
#include <stdexcept>

namespace {

void read(const qf::Bytes& file) {
  try {
    qf::store_file::read(file);
  } catch (const std::runtime_error&) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qf::Bytes file(data, data + size);
  read(file);
  constexpr std::size_t HEADER = 14;
  if (file.size() < HEADER) return 0;
  std::uint32_t length = std::uint32_t(file.size() - HEADER);
  std::uint32_t crc = qf::store_file::checksum(file.data() + HEADER, length);
  for (int i = 0; i < 4; ++i) {
    file[6 + i] = std::uint8_t(length >> (24 - 8 * i));
    file[10 + i] = std::uint8_t(crc >> (24 - 8 * i));
  }
  read(file);
  return 0;
}
