#pragma once
// The one seeded generator of the falling-blocks rules: every random choice
// that shapes a board draws from it, and its whole state travels in the
// saved game, so a resumed game goes on drawing the numbers it would have
// drawn. It has the shape of the 624-word twisted generator seeded through
// the 69069 congruential generator, but every right shift copies bit 31:
// its stream differs from the textbook one, and no library generator may
// stand in for it.
//
// One object serves every board of the process (the playing board and the
// saved-game snapshot share it); whoever makes the boards hands it to them.
#include "qf/value.hpp"

#include <array>
#include <cstdint>

namespace fallingblocks {

class RandomMT {
public:
  static constexpr int X0D_N = 624;
  static constexpr int X0D_M = 397;
  static constexpr std::uint32_t MATRIX_A = 0x9908B0DF;
  static constexpr std::uint32_t UPPER_MASK = 0x80000000;
  static constexpr std::uint32_t LOWER_MASK = 0x7FFFFFFF;
  static constexpr std::uint32_t TEMPERING_MASK_B = 0x9D2C5680;
  static constexpr std::uint32_t TEMPERING_MASK_C = 0xEFC60000;
  // seed, 624 words and the index, each a big-endian 32-bit integer.
  static constexpr std::size_t EXPORT_SIZE = 4 * (1 + X0D_N + 1);
  // The published generator's default seed: the game never draws before it
  // seeds, so this only keeps an unseeded draw well defined.
  static constexpr std::int32_t DEFAULT_SEED = 4357;

  RandomMT() { setSeed(DEFAULT_SEED); }

  void setSeed(std::int32_t seed);
  // 0 to 2147483647.
  std::int32_t randMT();
  // The output modulo n (its sign follows the output, so 0 to |n| - 1); n = 0
  // gives 0. One output is consumed whatever n is.
  std::int32_t rnd(std::int32_t n);
  // lo to hi - 1 (lo + rnd(hi - lo)): range(1, 6) never gives 6.
  std::int32_t range(std::int32_t lo = 0, std::int32_t hi = 100) { return lo + rnd(hi - lo); }

  qf::Bytes getData() const;
  // Takes a block written by getData; a block of another size or with an
  // index outside 0 to 624 is refused (false) and the state stays as it was.
  bool setData(const qf::Bytes& data);

  // For the saved-game check: a state whose 624 words are all zero draws
  // nothing but zeros and can only come from a damaged block.
  static bool plausibleExport(const qf::Bytes& data);

private:
  void twist();

  std::array<std::int32_t, X0D_N> mt_{};
  std::int32_t mti_ = X0D_N;
  std::int32_t seed_ = 0;
};

} // namespace fallingblocks
