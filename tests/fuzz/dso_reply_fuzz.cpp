// Device-store server replies as the store reads them, and the same bytes
// read back as JSON the way the store's copy on disk is.
#include "server_reply.hpp"
#include "services/json/json_values.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  services::dso::readServerReply(200, text);
  if (auto value = services::parseJson(text)) services::parseJson(services::toJson(*value));
  return 0;
}
