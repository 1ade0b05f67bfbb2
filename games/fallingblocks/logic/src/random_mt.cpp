/*
 * Draws signed 32-bit numbers from a Mersenne Twister state of X0D_N words. Seeding fills the
 * words and marks them as used up, so the first draw runs the twist; after that each draw tempers
 * one word and moves the index on. The state can be exported as big-endian bytes and put back, and
 * the draws then continue where they stopped.
 */
#include "fallingblocks/logic/random_mt.hpp"

#include "big_endian.hpp"

namespace fallingblocks {
namespace {

// Signed 32-bit arithmetic with wrapping products and sums; right shifts are
// arithmetic (bit 31 fills from the left), left shifts drop what leaves bit 31.
constexpr std::int32_t word(std::uint32_t bits) { return std::int32_t(bits); }
constexpr std::int32_t asr(std::int32_t w, int bits) { return w >> bits; }
constexpr std::int32_t shl(std::int32_t w, int bits) { return word(std::uint32_t(w) << bits); }
constexpr std::int32_t lcgStep(std::int32_t s) { return word(std::uint32_t(s) * 69069u + 1u); }

constexpr std::size_t INDEX_OFFSET = RandomMT::EXPORT_SIZE - 4;

} // namespace

void RandomMT::setSeed(std::int32_t seed) {
  seed_ = seed;
  for (auto& w : mt_) {
    w = seed_ & word(0xFFFF0000);
    seed_ = lcgStep(seed_);
    // The shift copies the sign: an upper half of 0x8001 becomes 0xFFFF8001 and sets the word's
    // upper half to ones too. An unsigned shift would give another sequence.
    w |= asr(seed_ & word(0xFFFF0000), 16);
    seed_ = lcgStep(seed_);
  }
  mti_ = X0D_N;
}

void RandomMT::twist() {
  auto mix = [this](int k, int next, int partner) {
    std::int32_t y = (mt_[k] & word(UPPER_MASK)) | (mt_[next] & word(LOWER_MASK));
    mt_[k] = mt_[partner] ^ asr(y, 1) ^ ((y & 1) ? word(MATRIX_A) : 0);
  };
  int k = 0;
  // Words are replaced in place, so k must rise: this loop reads partners not yet replaced, the
  // next one partners already new.
  for (; k < X0D_N - X0D_M; ++k) mix(k, k + 1, k + X0D_M);
  for (; k < X0D_N - 1; ++k) mix(k, k + 1, k + X0D_M - X0D_N);
  mix(X0D_N - 1, 0, X0D_M - 1);
  mti_ = 0;
}

std::int32_t RandomMT::randMT() {
  if (mti_ >= X0D_N) twist();
  std::int32_t y = mt_[mti_++];
  y ^= asr(y, 11);
  y ^= shl(y, 7) & word(TEMPERING_MASK_B);
  y ^= shl(y, 15) & word(TEMPERING_MASK_C);
  y ^= asr(y, 18);
  return y;
}

std::int32_t RandomMT::rnd(std::int32_t n) {
  // Drawn even for n == 0, so the sequence moves on. The remainder keeps the draw's sign: -7 with
  // n = 3 gives -1.
  std::int32_t out = randMT();
  return n == 0 ? 0 : out % n;
}

qf::Bytes RandomMT::getData() const {
  qf::Bytes out;
  out.reserve(EXPORT_SIZE);
  putBigEndian(out, seed_);
  for (auto w : mt_) putBigEndian(out, w);
  putBigEndian(out, mti_);
  return out;
}

bool RandomMT::setData(const qf::Bytes& data) {
  if (data.size() != EXPORT_SIZE) return false;
  // Checked before a member changes, so refused bytes leave the generator as it was.
  std::int32_t index = bigEndianAt(data, INDEX_OFFSET);
  if (index < 0 || index > X0D_N) return false;
  seed_ = bigEndianAt(data, 0);
  for (int i = 0; i < X0D_N; ++i) mt_[std::size_t(i)] = bigEndianAt(data, 4 + 4 * std::size_t(i));
  mti_ = index;
  return true;
}

bool RandomMT::plausibleExport(const qf::Bytes& data) {
  if (data.size() != EXPORT_SIZE) return false;
  std::int32_t index = bigEndianAt(data, INDEX_OFFSET);
  if (index < 0 || index > X0D_N) return false;
  // A state of zero words would twist into zeros and draw 0 for ever.
  for (std::size_t at = 4; at < INDEX_OFFSET; ++at)
    if (data[at] != 0) return true;
  return false;
}

} // namespace fallingblocks
