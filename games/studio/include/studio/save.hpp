#pragma once
// The saved game of a studio module: level, score and clock in a local store
// named after the module's title, and the statics the next game screen
// starts from. Every store error is swallowed; the statics are set anyway.
#include "studio/build.hpp"

#include "qf/local_store.hpp"
#include "qf/value.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace QF_STUDIO_NS {

struct SavedGame {
  std::int32_t level = 1, score = 0, time = 0;
  bool operator==(const SavedGame&) const = default;
};

// How the store holds the three numbers: "guan" and "feng" unsigned 32-bit
// (a negative score s as 2^32 + s), "time" signed 32-bit.
namespace save_form {
inline constexpr const char* LEVEL = "guan";
inline constexpr const char* SCORE = "feng";
inline constexpr const char* CLOCK = "time";
qf::Value unsignedValue(std::uint32_t n);
// The saved game the store holds, or none: no "guan", a null one, or a
// record that cannot be a game of this build (a level outside its range,
// numbers that are not whole 32-bit numbers, a clock the build never saves)
// counts as no save.
std::optional<SavedGame> read(const qf::LocalStore& store, const Build& build);
} // namespace save_form

class Save {
public:
  Save() = delete;

  static std::int32_t level;
  static std::int32_t score;
  static std::int32_t time;
  // The module's store, opened again by each new dialog.
  static std::shared_ptr<qf::LocalStore> os;

  // The store of the module's title, path "/".
  static std::shared_ptr<qf::LocalStore> open(const std::string& title);
  // Whether the store holds a game the dialog can continue.
  static std::optional<SavedGame> saved();
  // The game screens call it once the level has advanced.
  static void stockpile(std::uint32_t level, std::uint32_t score, std::int32_t clock = 0);
  // No saved game any more; the statics go back to a new run's.
  static void out();
  static void startNewRun();
  static void continueSaved(const SavedGame& game);
};

} // namespace QF_STUDIO_NS
