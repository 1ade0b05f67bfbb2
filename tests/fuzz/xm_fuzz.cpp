// XM modules as tools/xm2vq reads them.
#include "xm2vq/xm_module.hpp"

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Refusing a malformed module with a runtime_error is a normal outcome; another kind of
  // exception escapes and stops the fuzzer.
  try {
    fallingblocks::songtools::read_xm(std::span<const std::uint8_t>(data, size));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
