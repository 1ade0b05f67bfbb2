// The store link table (directLinks.xml) for every store context.
#include "host/core/app_context.hpp"
#include "host/core/host_services.hpp"
#include "host/core/settings.hpp"

#include <array>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // These are built once and reused for later inputs. Needs is made from the objects above it, and
  // the contexts from needs, so the order of declaration matters.
  static const host::ALSettings settings;
  static const host::HostServices services;
  static const services::ServerAddresses servers;
  static const host::StoreContextNeeds needs{{services, host::traceDebug()}, settings, servers};
  static const std::array contexts = {host::AppContext::desktopContext(needs), host::AppContext::googlePlayContext(needs),
                                      host::AppContext::amazonContext(needs)};
  std::string xml(reinterpret_cast<const char*>(data), size);
  for (const auto& context : contexts) {
    // The contexts outlive one input, so links left from the last one would make a result depend
    // on earlier inputs.
    context->directLinks.clear();
    context->readDirectLinks(xml);
  }
  return 0;
}
