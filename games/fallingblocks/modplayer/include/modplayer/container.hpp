#pragma once

#include "modplayer/module.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace fallingblocks::modplayer {

// Limits that keep a damaged or hostile container from allocating without bound.
inline constexpr std::size_t MAX_INFLATED_BYTES = std::size_t{32} << 20;
inline constexpr int64_t MAX_SAMPLE_POINTS = int64_t{16} << 20;

// The songs of a music container, by index, each with its length in 44100 Hz frames.
struct Container {
    std::vector<std::unique_ptr<Module>> songs;
    std::vector<int> durations;
};

// Inflates one zlib stream, refusing to produce more than MAX_INFLATED_BYTES.
std::vector<uint8_t> inflate_container(std::span<const uint8_t> bytes);

// Inflates and reads a whole container: samples, then instruments, then songs, linked by name.
// Throws ContainerError for anything that does not inflate or runs past its data.
Container unpack(std::span<const uint8_t> bytes);
// Reads an inflated container; what unpack does after inflating.
Container read_inflated(std::span<const uint8_t> inflated);

}  // namespace fallingblocks::modplayer
