// Replies of the device store's server, read whole before anything is merged.
#include "server_reply.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  services::dso::readServerReply(200, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
