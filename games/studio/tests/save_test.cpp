// The saved game: how the store holds it, which records count as a save,
// and what stockpile and out leave in the statics.
#include "studio_fixture.hpp"

#include <limits>

namespace {

using studio::Build;
using studio::Save;
using studio::SavedGame;

// Checks the saved game from both sides: what Save writes to the build's local store, and what it
// accepts when reading a record back. A record is three values, guan for the level, feng for the
// score and time for the clock, in a store named by the build's title. stockpile fills the statics
// and the store together, out ends a run, and open followed by saved yields a game or nothing. The
// build comes from the statics, so freshLoad has to run before Save is used for another build.
class StudioSave : public StudioTest {
protected:
  std::shared_ptr<qf::LocalStore> store(const Build& build) { return qf::LocalStore::get(build.title, "/"); }
  // Goes around Save, so a test can store values of the wrong type or range that stockpile's
  // integer parameters could not carry.
  void write(const Build& build, qf::Value level, qf::Value score, qf::Value clock) {
    auto s = store(build);
    s->set("guan", std::move(level));
    s->set("feng", std::move(score));
    s->set("time", std::move(clock));
  }
};

TEST_F(StudioSave, ANegativeScoreIsStoredUnsignedAndComesBackSigned) {
  Save::stockpile(3, std::uint32_t(-100), 12345);
  auto s = store(Build::mahjong());
  // The score is kept as its unsigned 32-bit pattern: 4294967296 - 100 = 4294967196. The static,
  // being signed, shows -100 again.
  EXPECT_EQ(s->value("feng"), qf::Value(4294967196.0));
  EXPECT_EQ(s->value("guan"), qf::Value(3.0));
  EXPECT_EQ(s->value("time"), qf::Value(12345.0));
  EXPECT_EQ((SavedGame{Save::level, Save::score, Save::time}), (SavedGame{3, -100, 12345}));

  // Read back by a later load of the module: the file holds the same.
  qf::test_hooks::resetLocalStores();
  // Zeroes the statics and drops the open store, so the values checked below can only come from
  // what was saved.
  freshLoad(Build::mahjong());
  Save::open("Kelvaris");
  EXPECT_EQ(Save::saved(), (SavedGame{3, -100, 12345}));
}

TEST_F(StudioSave, OutClearsOnlyTheLevelAndResetsTheStaticsToTheBuildsNewRun) {
  struct Case {
    const Build& build;
    std::int32_t resetClock;
  } cases[] = {{Build::mahjong(), 27000}, {Build::triPeaks(), 900}, {Build::slideMatch(), 3}};
  for (const auto& c : cases) {
    // Selects the build and lets go of the previous build's store; otherwise the next stockpile
    // could write to the wrong one.
    freshLoad(c.build);
    Save::stockpile(5, 700);
    Save::out();
    auto s = store(c.build);
    // A null level is enough to make the record no save, even though the score of 700 is still
    // there.
    EXPECT_TRUE(s->value("guan").isNull()) << c.build.title;
    EXPECT_EQ(s->value("feng"), qf::Value(700.0)) << c.build.title;
    EXPECT_EQ((SavedGame{Save::level, Save::score, Save::time}), (SavedGame{1, 0, c.resetClock})) << c.build.title;
    EXPECT_FALSE(Save::saved()) << c.build.title;
  }
}

TEST_F(StudioSave, TheStoreOfEachBuildIsNamedByItsTitle) {
  freshLoad(Build::triPeaks());
  Save::stockpile(4, 10);
  EXPECT_TRUE(store(Build::triPeaks())->has("guan"));
  EXPECT_FALSE(store(Build::mahjong())->has("guan"));
  EXPECT_FALSE(store(Build::slideMatch())->has("guan"));
}

// Only a record the build's game screen could have written counts as a save.
TEST_F(StudioSave, ARecordOutsideTheGamesRangeOrDamagedCountsAsNoSave) {
  using V = qf::Value;
  // The rows probe both sides of the limits: levels end at 17, 1000 and 500000, and the mahjong
  // clock runs from above 0 up to 27000, while the other two builds accept 0. Values past 32 bits
  // must be refused before they are narrowed, since 4294967297 would wrap to a valid level 1.
  struct Case {
    const char* what;
    const Build& build;
    V level, score, clock;
    std::optional<SavedGame> expected;
  } cases[] = {
      {"a mahjong save", Build::mahjong(), V(17.0), V(4294967196.0), V(900.0), SavedGame{17, -100, 900}},
      {"no level", Build::mahjong(), V(), V(10.0), V(900.0), std::nullopt},
      {"level 0", Build::mahjong(), V(0.0), V(10.0), V(900.0), std::nullopt},
      {"past the last mahjong layout", Build::mahjong(), V(18.0), V(10.0), V(900.0), std::nullopt},
      {"a level as text", Build::mahjong(), V("3"), V(10.0), V(900.0), std::nullopt},
      {"a fractional level", Build::mahjong(), V(2.5), V(10.0), V(900.0), std::nullopt},
      {"a negative level", Build::triPeaks(), V(-2.0), V(10.0), V(0.0), std::nullopt},
      {"a score past 32 bits", Build::mahjong(), V(3.0), V(4294967296.0), V(900.0), std::nullopt},
      {"no score", Build::mahjong(), V(3.0), V(), V(900.0), std::nullopt},
      {"a mahjong clock run out", Build::mahjong(), V(3.0), V(10.0), V(0.0), std::nullopt},
      {"a mahjong clock past fifteen minutes", Build::mahjong(), V(3.0), V(10.0), V(27001.0), std::nullopt},
      {"a clock that is no number", Build::mahjong(), V(3.0), V(10.0), V(true), std::nullopt},
      {"a tri-peaks save far on", Build::triPeaks(), V(250.0), V(99.0), V(0.0), SavedGame{250, 99, 0}},
      {"a tri-peaks save at its last level", Build::triPeaks(), V(1000.0), V(99.0), V(0.0), SavedGame{1000, 99, 0}},
      {"a tri-peaks level no game reaches", Build::triPeaks(), V(1001.0), V(99.0), V(0.0), std::nullopt},
      {"a level beyond 32 bits", Build::triPeaks(), V(4294967297.0), V(99.0), V(0.0), std::nullopt},
      {"a slide-match save", Build::slideMatch(), V(500000.0), V(1.0), V(0.0), SavedGame{500000, 1, 0}},
      {"past the slide-match schedule", Build::slideMatch(), V(500001.0), V(1.0), V(0.0), std::nullopt},
  };
  for (const auto& c : cases) {
    qf::test_hooks::resetLocalStores();
    freshLoad(c.build);
    // All three values are written for every row, so nothing from an earlier row of the same build
    // is left in the store. An empty V stands for a missing value.
    write(c.build, c.level, c.score, c.clock);
    Save::open(c.build.title);
    EXPECT_EQ(Save::saved(), c.expected) << c.what;
  }
}

} // namespace
