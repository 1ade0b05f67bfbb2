#pragma once

namespace fallingblocks::modplayer {

// The player's fixed point: 15 fractional bits on signed 32-bit integers.
inline constexpr int FP_SHIFT = 15;
inline constexpr int FP_ONE = 1 << FP_SHIFT;
inline constexpr int FP_MASK = FP_ONE - 1;

}  // namespace fallingblocks::modplayer
