// Notifications as the push service hands them over, and the link one
// carries as the push manager checks it before opening it.
#include "services/push/push_service.hpp"

#include "qf/link.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto notification = services::parsePushNotification(text))
    if (auto link = notification->customValue("link")) qf::linkRefusal(*link);
  return 0;
}
