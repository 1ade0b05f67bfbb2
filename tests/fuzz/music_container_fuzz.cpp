// The falling-blocks game's music container, inflated and unpacked.
#include "modplayer/container.hpp"
#include "modplayer/data_input.hpp"

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    fallingblocks::modplayer::unpack(std::span<const std::uint8_t>(data, size));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
