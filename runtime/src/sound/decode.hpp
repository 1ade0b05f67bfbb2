#pragma once
// Encoded sound bytes to interleaved stereo float PCM at kSoundRate.
#include "qf/value.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qf::sound_detail {

// Null, with the reason in `error`, when the bytes are no sound we can read.
std::optional<std::vector<float>> decodeToStereo(std::span<const std::uint8_t> bytes, std::string& error);
// Linear interpolation from `fromRate` to kSoundRate.
std::vector<float> resampleStereo(std::vector<float> in, int fromRate);

} // namespace qf::sound_detail
