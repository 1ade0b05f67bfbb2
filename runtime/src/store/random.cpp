/*
 * Supplies the process-wide random source and the user's language and locale. The shared source is
 * seeded from the system at its first use and stays until a caller's own or a freshly seeded
 * generator replaces it; equal seeds repeat the same xoshiro256** sequence. The language queries
 * answer with the override while one is set, and otherwise read the environment on each call.
 */
#include "qf/random.hpp"

#include <cctype>
#include <cstdlib>
#include <random>
#include <utility>

namespace qf {

namespace {

std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = state += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must lie in 1 to 63: a shift by 64 bits would be undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::shared_ptr<RandomSource> systemSeeded() {
  std::random_device device;
  return std::make_shared<SeededRandom>(std::uint64_t(device()) << 32 | device());
}

std::shared_ptr<RandomSource>& globalSource() {
  static std::shared_ptr<RandomSource> source = systemSeeded();
  return source;
}

std::string& languageOverride() {
  static std::string code;
  return code;
}

std::string languageOfLocale(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += char(std::tolower(static_cast<unsigned char>(c)));
  }
  // "zh_CN.UTF-8" stops at the underscore and gives "zh"; "C.UTF-8" gives "c" and so falls back to
  // "en", as does an empty or one-letter result.
  if (code == "c" || code == "posix" || code.size() < 2 || code.size() > 3) return "en";
  return code;
}

// The language and territory of a locale name: "zh_CN" of "zh_CN.UTF-8@x";
// the empty text for C and POSIX.
std::string localeOf(const std::string& name) {
  std::string locale = name.substr(0, name.find_first_of(".@"));
  return locale == "C" || locale == "POSIX" ? std::string() : locale;
}

const char* firstLocaleVariable() {
  // The first variable with text in it wins, so an empty LC_ALL does not hide LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return nullptr;
}

} // namespace

// splitmix64 spreads any seed, 0 included, over the whole state, which
// xoshiro needs to be non-zero.
SeededRandom::SeededRandom(std::uint64_t seed) {
  for (auto& word : s_) word = splitmix64(seed);
}

std::uint64_t SeededRandom::nextBits() {
  std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

// The top 53 bits fill a double's mantissa exactly, so 1 is never reached.
double SeededRandom::next() { return double(nextBits() >> 11) * 0x1.0p-53; }

// The holder owns the source: without a share of their own, callers must not keep this reference
// past the next setGlobal or seed.
RandomSource& Random::global() { return *globalSource(); }

void Random::setGlobal(std::shared_ptr<RandomSource> source) {
  globalSource() = source ? std::move(source) : systemSeeded();
}

void Random::seed(std::uint64_t seed) { globalSource() = std::make_shared<SeededRandom>(seed); }

std::string systemLanguage() {
  if (!languageOverride().empty()) return languageOverride();
  const char* locale = firstLocaleVariable();
  return locale ? languageOfLocale(locale) : "en";
}

std::string systemLocale() {
  if (!languageOverride().empty()) return languageOverride();
  const char* locale = firstLocaleVariable();
  return locale ? localeOf(locale) : std::string();
}

// An empty code ends the override, and both queries read the environment again.
void setSystemLanguage(std::string code) { languageOverride() = std::move(code); }

} // namespace qf
