#pragma once
// The game's own random stream. It keeps the shape of a 624-word twisted
// generator, but every right shift copies bit 31 and the seeding multiply is
// rounded through double precision, so its stream differs from the textbook
// one: the same seed must give the same pieces on every machine, so no
// library generator may stand in for it.
#include <array>
#include <cstdint>

namespace piecepuzzle {

class IRandGenerator {
public:
  virtual ~IRandGenerator() = default;
  // The integers min to max, both included, for `ranged`; throws
  // std::invalid_argument (and keeps the range in force) unless min < max.
  virtual void setRange(std::uint32_t min, std::uint32_t max) = 0;
  // Each of these consumes one output of the stream.
  virtual std::uint32_t int32() = 0;  // 0 to 2147483647
  // `float` (a keyword here): int32 / 2147483647, 0.0 to 1.0 both included.
  virtual double float_() = 0;
  virtual std::uint32_t ranged() = 0; // in the range set last; 0 before any
};

class SeededRand final : public IRandGenerator {
public:
  static constexpr int N = 624, M = 397;
  static constexpr std::uint32_t MATRIX_A = 0x9908B0DF, UPPER_MASK = 0x80000000, LOWER_MASK = 0x7FFFFFFF;

  explicit SeededRand(std::uint32_t seed);

  void setRange(std::uint32_t min, std::uint32_t max) override;
  std::uint32_t int32() override;
  double float_() override;
  std::uint32_t ranged() override;

  // Outputs taken since the last regeneration of the state (624 right after one).
  int index() const { return mti_; }

private:
  void initialize(std::uint32_t seed);
  void regenerate();

  std::array<std::int32_t, N> mt_{};
  int mti_ = N + 1;
  std::uint32_t rangeStart_ = 0;
  // How many integers the range holds (max - min + 1), not its upper end.
  std::uint32_t rangeEnd_ = 0;
};

// Where an output's fraction f (0 to 1) lands in the range of `count`
// integers from `start`: start plus the whole part of f times count, with
// f == 1 kept on the range's top rather than one past it.
std::uint32_t rangedValue(double f, std::uint32_t start, std::uint32_t count);

// The seed of a new game: a uniform number in [0, 1) scaled to 0 .. 1999.
std::uint32_t gameSeed(double uniform);

} // namespace piecepuzzle
