// The simulated native extension set (qfhost --extensions FILE).
#include "qf/native_extension.hpp"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  qf::parseSimulatedExtensions(std::string(reinterpret_cast<const char*>(data), size), &error);
  return 0;
}
