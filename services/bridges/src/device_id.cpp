/*
 * Runs one text through both checksums and prints them side by side; the empty text gives
 * "00000000-00000001".
 */
#include "services/bridges/device_id.hpp"

#include "services/bridges/checksums.hpp"

#include <cstdio>

namespace services {

std::string hashDeviceId(std::string_view text) {
  CRC32 crc;
  crc.writeString(text);
  char out[18];
  std::snprintf(out, sizeof out, "%08X-%08X", unsigned(crc.getValue()), unsigned(Adler::stringChecksum(text)));
  return out;
}

} // namespace services
