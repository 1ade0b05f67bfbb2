// The falling-blocks game's music container as it is once inflated, so that
// the fuzzer's effort goes into its records rather than into zlib's checks.
#include "modplayer/container.hpp"
#include "modplayer/data_input.hpp"

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    fallingblocks::modplayer::read_inflated(std::span<const std::uint8_t>(data, size));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
