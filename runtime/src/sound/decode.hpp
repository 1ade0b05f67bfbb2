#pragma once
// Encoded sound bytes to PCM at kSoundRate.
#include "qf/sound.hpp"
#include "qf/value.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qf::sound_detail {

// Null, with the reason in `error`, when the bytes are no sound we can read.
// 16-bit samples at kSoundRate are kept as they are, in one or two channels
// (the first two of more); anything else becomes float stereo, resampled.
std::optional<Sound::Pcm> decodeSound(std::span<const std::uint8_t> bytes, std::string& error);
// Linear interpolation from `fromRate` to kSoundRate.
std::vector<float> resampleStereo(std::vector<float> in, int fromRate);

} // namespace qf::sound_detail
