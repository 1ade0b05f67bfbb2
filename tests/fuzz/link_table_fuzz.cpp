// The store link table (directLinks.xml) for every store context.
#include "host/core/app_context.hpp"

#include <array>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const services::ServerAddresses servers;
  static const std::array contexts = {host::AppContext::desktopContext(servers),
                                      host::AppContext::googlePlayContext(servers),
                                      host::AppContext::amazonContext(servers)};
  std::string xml(reinterpret_cast<const char*>(data), size);
  for (const auto& context : contexts) {
    context->directLinks.clear();
    context->readDirectLinks(xml);
  }
  return 0;
}
