#include "seeded_rand.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace piecepuzzle {
namespace {

// Right shifts of signed words are arithmetic: bit 31 fills the top.
constexpr std::int32_t asr(std::int32_t word, int bits) { return word >> bits; }
constexpr std::int32_t shl(std::int32_t word, int bits) { return std::int32_t(std::uint32_t(word) << bits); }
constexpr std::int32_t word(std::uint32_t bits) { return std::int32_t(bits); }

} // namespace

SeededRand::SeededRand(std::uint32_t seed) { initialize(seed); }

void SeededRand::initialize(std::uint32_t seed) {
  mt_[0] = word(seed);
  for (int i = 1; i < N; ++i) {
    std::int32_t x = mt_[i - 1];
    std::int32_t y = x ^ asr(x, 30);
    // Both steps round to nearest in double precision; q stays below 2^62.
    double p = 1812433253.0 * double(y);
    double q = p + double(i);
    mt_[i] = word(std::uint32_t(std::uint64_t(q)));
  }
  mti_ = N;
}

void SeededRand::regenerate() {
  const std::int32_t mag01[2] = {0, word(MATRIX_A)};
  auto twist = [&](int k, int next, int partner) {
    std::int32_t y = (mt_[k] & word(UPPER_MASK)) | (mt_[next] & word(LOWER_MASK));
    mt_[k] = mt_[partner] ^ asr(y, 1) ^ mag01[y & 1];
  };
  int k = 0;
  for (; k < N - M; ++k) twist(k, k + 1, k + M);
  for (; k < N - 1; ++k) twist(k, k + 1, k + M - N);
  twist(N - 1, 0, M - 1);
  mti_ = 0;
}

std::uint32_t SeededRand::int32() {
  if (mti_ >= N) regenerate();
  std::int32_t y = mt_[mti_++];
  y ^= asr(y, 11);
  y ^= shl(y, 7) & word(0x9D2C5680);
  y ^= shl(y, 15) & word(0xEFC60000);
  y ^= asr(y, 18);
  return std::uint32_t(y);
}

double SeededRand::float_() { return double(int32()) / 2147483647.0; }

void SeededRand::setRange(std::uint32_t min, std::uint32_t max) {
  if (min >= max) throw std::invalid_argument("min can not be greater or equal to max");
  rangeStart_ = min;
  rangeEnd_ = max - min + 1;
}

std::uint32_t SeededRand::ranged() { return rangedValue(float_(), rangeStart_, rangeEnd_); }

std::uint32_t rangedValue(double f, std::uint32_t start, std::uint32_t count) {
  if (count == 0) return start;
  // The one output 2147483647 gives f == 1, which would land one past the
  // range's top: it counts as the top instead.
  double offset = std::min(std::trunc(f * double(count)), double(count - 1));
  return start + std::uint32_t(offset);
}

std::uint32_t gameSeed(double uniform) { return std::uint32_t(std::trunc(uniform * 2000)); }

} // namespace piecepuzzle
