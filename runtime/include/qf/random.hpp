#pragma once
// What a run takes from outside that tests must be able to fix: the random
// source every subsystem draws from, and the user's language.
#include <cstdint>
#include <memory>
#include <string>

namespace qf {

class RandomSource {
public:
  virtual ~RandomSource() = default;
  // Uniform in [0, 1).
  virtual double next() = 0;
};

// xoshiro256**, seeded through splitmix64: the same seed gives the same
// sequence on every machine.
class SeededRandom final : public RandomSource {
public:
  explicit SeededRandom(std::uint64_t seed);
  double next() override;

private:
  std::uint64_t nextBits();
  std::uint64_t s_[4];
};

class Random {
public:
  // The source everything draws from; seeded from the system unless replaced.
  static RandomSource& global();
  static double next() { return global().next(); }
  // Replaces the global source; null goes back to a system-seeded one.
  static void setGlobal(std::shared_ptr<RandomSource> source);
  // Makes the global source a SeededRandom with `seed` (--seed, tests).
  static void seed(std::uint64_t seed);
};

// The two-letter code of the user's language (three letters for languages
// that have no two-letter code) from LC_ALL, LC_MESSAGES or LANG, the first
// one set; "en" when none is, or the locale is C or POSIX.
std::string systemLanguage();
// The user's locale as language and territory, as written ("zh_CN" of
// "zh_CN.UTF-8"), from the same variable; the empty text when none is set or
// the locale is C or POSIX. A code set by setSystemLanguage stands for both.
std::string systemLocale();
// Fixes the answer (command line, tests); an empty code reads the locale again.
void setSystemLanguage(std::string code);

} // namespace qf
