// Application descriptors, as the host reads them at start.
#include "host/core/settings.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  std::string error;
  host::ALSettings settings;
  if (settings.loadXML(xml, &error)) settings.getSubSetting("a", "b");
  host::ALSettings::stripXMLNamespaces(xml);
  return 0;
}
