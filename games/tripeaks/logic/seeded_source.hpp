#pragma once
// A random source that a test (or a replay) can seed: uniform numbers in
// [0, 1) from a 64-bit linear congruential stream, the same on every machine.
#include <cstdint>

namespace tripeaks {

class SeededSource {
public:
  explicit SeededSource(std::uint64_t seed) : state_(seed) {}
  double operator()() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return double(state_ >> 11) * (1.0 / 9007199254740992.0);
  }

private:
  std::uint64_t state_;
};

} // namespace tripeaks
