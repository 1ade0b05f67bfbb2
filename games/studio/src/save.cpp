/*
 * Keeps the level, score and clock of the run in statics and mirrors them to a local store. open
 * picks the store; stockpile writes a run to it, saved reads it back and checks it against the
 * build's limits, and out clears it and starts afresh. A store that fails never stops play: the
 * statics carry on without it.
 */
#include "studio/save.hpp"

#include "studio/helpers.hpp"

#include <cmath>
#include <exception>
#include <limits>

namespace QF_STUDIO_NS {

std::int32_t Save::level = 0;
std::int32_t Save::score = 0;
std::int32_t Save::time = 0;
std::shared_ptr<qf::LocalStore> Save::os;

namespace save_form {
namespace {

// A whole number within [lo, hi], or none.
std::optional<double> wholeNumber(const qf::LocalStore& store, const char* key, double lo, double hi) {
  qf::Value v = store.value(key);
  if (!v.isNumber()) return std::nullopt;
  double n = v.number();
  // Fractions, infinities and NaN are turned away along with numbers out of range, so the casts in
  // read are well defined.
  if (!std::isfinite(n) || n != std::floor(n) || n < lo || n > hi) return std::nullopt;
  return n;
}

constexpr double kUnsignedMax = 4294967295.0;

} // namespace

qf::Value unsignedValue(std::uint32_t n) { return qf::Value(double(n)); }

std::optional<SavedGame> read(const qf::LocalStore& store, const Build& build) {
  // out marks the store as holding no game by writing a null level; an old score and clock may
  // still be there.
  if (store.value(LEVEL).isNull()) return std::nullopt;
  auto level = wholeNumber(store, LEVEL, 1, double(build.lastLevel));
  auto score = wholeNumber(store, SCORE, 0, kUnsignedMax);
  // A build that saves its clock accepts 1 up to the starting clock; the others take any 32-bit
  // number.
  double minClock = build.clockSaved ? 1 : std::numeric_limits<std::int32_t>::min();
  double maxClock = build.clockSaved ? build.resetClock : std::numeric_limits<std::int32_t>::max();
  auto clock = wholeNumber(store, CLOCK, minClock, maxClock);
  if (!level || !score || !clock) return std::nullopt;
  // A score of -5 is stored as 4294967291. It goes through the unsigned type because a double that
  // large does not fit a signed one, and comes back as -5.
  return SavedGame{std::int32_t(*level), std::int32_t(std::uint32_t(*score)), std::int32_t(*clock)};
}

} // namespace save_form

std::shared_ptr<qf::LocalStore> Save::open(const std::string& title) {
  try {
    os = qf::LocalStore::get(title, "/");
  } catch (const std::exception&) {
    os = nullptr;
  }
  return os;
}

std::optional<SavedGame> Save::saved() {
  if (!os) return std::nullopt;
  return save_form::read(*os, *Helpers::build);
}

void Save::stockpile(std::uint32_t newLevel, std::uint32_t newScore, std::int32_t clock) {
  if (!os) open(Helpers::build->title);
  // The statics take what the store holds read back as signed numbers: the
  // level, score and clock given, a negative score included.
  level = std::int32_t(newLevel);
  score = std::int32_t(newScore);
  time = clock;
  if (!os) return;
  try {
    os->set(save_form::SCORE, save_form::unsignedValue(newScore));
    os->set(save_form::LEVEL, save_form::unsignedValue(newLevel));
    os->set(save_form::CLOCK, qf::Value(double(clock)));
    os->flush();
  } catch (const std::exception&) {
  }
}

void Save::out() {
  if (!os) open(Helpers::build->title);
  try {
    if (os) {
      // Clearing the level alone is enough, since read looks at it first.
      os->set(save_form::LEVEL, qf::Value(nullptr));
      os->flush();
    }
  } catch (const std::exception&) {
  }
  // Runs even when the store could not be opened or written.
  startNewRun();
}

void Save::startNewRun() {
  level = 1;
  score = 0;
  time = Helpers::build->resetClock;
}

void Save::continueSaved(const SavedGame& game) {
  level = game.level;
  score = game.score;
  time = game.time;
}

} // namespace QF_STUDIO_NS
