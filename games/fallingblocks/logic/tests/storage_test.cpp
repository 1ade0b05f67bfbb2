// The storage slots over a real local store in a scratch folder: defaults,
// slot-by-slot repair, writes that reach the file, and a store that fails.
#include "fallingblocks/logic/game_const.hpp"
#include "fallingblocks/logic/storage.hpp"
#include "game_fixture.hpp"
#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fallingblocks {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder named after it, so no test reads what another has stored.
class StorageTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) /
             ("fallingblocks-storage-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was broken off may have left files behind. The folder is cleared and set before
    // the stores are reset, so the next openStore starts from the empty folder.
    fs::remove_all(folder);
    qf::Files::setStorageFolder(folder);
    qf::test_hooks::resetLocalStores();
  }
  void TearDown() override {
    // Open stores are dropped before the folder is removed, so none is left that belongs to a
    // deleted file.
    qf::test_hooks::resetLocalStores();
    qf::test_hooks::resetFiles();
    fs::remove_all(folder);
  }

  // What the store's file holds under "stored", read afresh.
  qf::Value onDisk() {
    // Without the reset, openStore could hand back the store in memory, and the test would not
    // show what reached the file. A Storage made earlier can still be read afterwards.
    qf::test_hooks::resetLocalStores();
    return Storage::openStore()->value(Storage::STORED_KEY);
  }

  // Writes the value past Storage, so damaged data reaches the file unrepaired. The flush comes
  // before the reset, as the next open must find the value in the file.
  void storeOnDisk(qf::Value stored) {
    auto store = Storage::openStore();
    store->set(Storage::STORED_KEY, std::move(stored));
    ASSERT_TRUE(store->flush());
    qf::test_hooks::resetLocalStores();
  }

  fs::path folder;
};

// The list is in slot order: three flags, the language, the saved game and the high scores. Null
// in the fifth place means that no game is saved.
qf::Value defaults(const char* language) {
  return qf::List{true, true, true, language, nullptr, Storage::defaultHighScores()};
}

TEST_F(StorageTest, FirstStartWritesEveryDefault) {
  Storage storage(Storage::openStore(), "pt");
  EXPECT_EQ(onDisk(), defaults("pt"));
  EXPECT_TRUE(storage.getBoolean(Storage::FIRST_LAUNCH));
  EXPECT_EQ(storage.getString(Storage::LANG_SETTING), "pt");
  EXPECT_FALSE(storage.exists(Storage::SAVED_GAME));
  qf::Value scores = storage.getArray(Storage::HIGHSCORES);
  ASSERT_EQ(scores.list().size(), 5u);
  // A row is name, level, score, and the default table runs down from level 5 to level 1.
  EXPECT_EQ(scores.list()[0], (qf::List{"Mirtlow", 5, 50000}));
  EXPECT_EQ(scores.list()[4], (qf::List{"Mirtlow", 1, 10000}));
}

struct RepairCase {
  const char* name;
  qf::Value stored;
  qf::Value repaired;
  int logLines;
};

class StorageRepair : public StorageTest, public ::testing::WithParamInterface<RepairCase> {};

// Checks the repair twice, first slot by slot in memory and then in the file, because a repair
// that was not written would be needed again at each start.
TEST_P(StorageRepair, PutsEachDamagedSlotBackToItsDefault) {
  storeOnDisk(GetParam().stored);
  qf::trace::Capture capture;
  // The capture starts after the damaged value is stored, so it counts only the lines logged by
  // the constructor.
  Storage storage(Storage::openStore(), "es");
  for (int slot = 0; slot < Storage::SLOT_COUNT; ++slot)
    EXPECT_EQ(storage.getObject(slot), GetParam().repaired.at(std::size_t(slot)))
        << "slot " << slot << ": " << storage.getObject(slot).debugString();
  EXPECT_EQ(onDisk(), GetParam().repaired) << "the repair is written: " << GetParam().repaired.debugString();
  EXPECT_EQ(int(capture.texts("log").size()), GetParam().logLines);
}

// A one-row table is written with the row as a Value: a list braced around a
// single list would be taken for a copy of it by some compilers.
const qf::Value SOUND = qf::List{false, false, true, "en", qf::Bytes{1, 2, 3}, qf::List{qf::Value(qf::List{"Ana", 3, 900})}};

// One line is logged for each slot put back: ShortArray keeps its first slot and fills five,
// WrongTypes keeps only the third. Surplus entries are cut with a single line, however many there
// are. A stored value that is no array is replaced whole without a line. One bad row, with two
// fields or a level of 0, costs the whole high-score table. The default language is es, so an en
// in a result shows a slot that was kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorageRepair,
    ::testing::Values(
        RepairCase{"SoundSlotsStayAsTheyAre", SOUND, SOUND, 0},
        RepairCase{"NotAnArray", "stored", defaults("es"), 0},
        RepairCase{"ShortArray", qf::List{false},
                   qf::List{false, true, true, "es", nullptr, Storage::defaultHighScores()}, 5},
        RepairCase{"LongArray",
                   qf::List{false, false, true, "en", qf::Bytes{1, 2, 3}, qf::List{qf::Value(qf::List{"Ana", 3, 900})}, 7, "x"},
                   SOUND, 1},
        RepairCase{"WrongTypes", qf::List{1, "on", false, 7, "saved", qf::List{qf::Value(qf::List{"Ana", 3})}},
                   qf::List{true, true, false, "es", nullptr, Storage::defaultHighScores()}, 5},
        RepairCase{"HighScoreRowWithLevelZero",
                   qf::List{true, true, true, "en", nullptr, qf::List{qf::Value(qf::List{"Ana", 0, 900})}},
                   qf::List{true, true, true, "en", nullptr, Storage::defaultHighScores()}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageTest, SettersWriteThroughToTheFile) {
  {
    Storage storage(Storage::openStore(), "en");
    storage.setBoolean(Storage::MSX_SETTING, false);
    storage.setByteArray(Storage::SAVED_GAME, qf::Bytes{9, 8, 7});
    // The returned value shares its list with the slot, so the change below is already in memory;
    // setArray is what writes it to the file.
    qf::Value scores = storage.getArray(Storage::HIGHSCORES);
    scores.list()[0].list()[0] = "Bea"; // the live array
    storage.setArray(Storage::HIGHSCORES, scores);
  }
  // With the first Storage gone and the stores reset, the values read below can come only from the
  // file. No test code flushed them, so the setters must have.
  qf::test_hooks::resetLocalStores();
  Storage reread(Storage::openStore(), "en");
  EXPECT_FALSE(reread.getBoolean(Storage::MSX_SETTING));
  EXPECT_TRUE(reread.getBoolean(Storage::SFX_SETTING));
  EXPECT_EQ(reread.getByteArray(Storage::SAVED_GAME), (qf::Bytes{9, 8, 7}));
  EXPECT_EQ(reread.getArray(Storage::HIGHSCORES).list()[0].list()[0], "Bea");

  reread.erase();
  EXPECT_FALSE(reread.exists(Storage::SAVED_GAME));
  EXPECT_TRUE(onDisk().at(Storage::SAVED_GAME).isNull());
}

// A getter of the wrong type gives 0, false, null or no value and does not convert. An index
// outside the slots, such as -1 or SLOT_COUNT, is treated the same way.
TEST_F(StorageTest, ASlotReadAsAnotherTypeIsEmpty) {
  Storage storage(Storage::openStore(), "en");
  EXPECT_EQ(storage.getInt(Storage::LANG_SETTING), 0);
  EXPECT_FALSE(storage.getString(Storage::FIRST_LAUNCH));
  EXPECT_FALSE(storage.getByteArray(Storage::HIGHSCORES));
  EXPECT_TRUE(storage.getArray(Storage::MSX_SETTING).isNull());
  EXPECT_FALSE(storage.getBoolean(Storage::SLOT_COUNT));
  EXPECT_FALSE(storage.exists(-1));
  storage.setInt(Storage::SLOT_COUNT, 3); // ignored
  // Neither the mismatched reads nor the ignored write may change the file.
  EXPECT_EQ(onDisk(), defaults("en"));
}

TEST_F(StorageTest, AStoreThatCannotBeWrittenLeavesTheGamePlaying) {
  fs::create_directories(folder);
  // A plain file where a folder is needed makes creating the storage folder fail. The unnamed
  // stream closes at the end of the statement, so the file is there before the store is opened.
  std::ofstream(folder / "in-the-way") << "a file where the folder should be";
  qf::Files::setStorageFolder(folder / "in-the-way" / "storage");
  qf::trace::Capture capture;
  Storage storage(Storage::openStore(), "en");
  storage.setBoolean(Storage::SFX_SETTING, false);
  EXPECT_FALSE(storage.getBoolean(Storage::SFX_SETTING)) << "the value holds in memory";
  EXPECT_FALSE(capture.texts("error").empty()) << "and the failure is logged";

  // Without a store, Storage keeps its slots in memory only, and write still fills the saved-game
  // slot.
  Storage memoryOnly(nullptr, "en");
  memoryOnly.write(qf::Bytes{1});
  EXPECT_TRUE(memoryOnly.exists(Storage::SAVED_GAME));
}

TEST_F(StorageTest, TheBoardSavesIntoTheSlotAndResumesAfterARestart) {
  // Declared outside the inner block because both boards refer to it. The generators and storages
  // are made anew for each run.
  testing::FixedSource platform;
  platform.value = testing::platformValueForSeed(7);
  CellRows cells;
  {
    RandomMT random;
    Storage storage(Storage::openStore(), "en");
    testing::RulesBoard rules({random, platform, storage});
    rules.setLevel(0);
    // Leaving the level setup saves the game, so no explicit save is needed before the block ends.
    rules.updateState(0);
    cells = rules.getBoard().cells();
  }
  // Drops the store of the first run, so the second has to read the game from the file as after a
  // restart.
  qf::test_hooks::resetLocalStores();
  RandomMT random;
  Storage storage(Storage::openStore(), "en");
  testing::RulesBoard rules({random, platform, storage});
  ASSERT_TRUE(rules.loadGame());
  EXPECT_EQ(rules.getBoard().cells(), cells);
  // The only frame lasted 0 ms, so the clock still shows the full time of level 0.
  EXPECT_EQ(rules.getTime(), 150000);
}

TEST(GameConst, TheFreeEditionNamesItselfToTheHost) {
  EXPECT_TRUE(GameConst::FREE_VERSION);
  EXPECT_EQ(GameConst::GAME_ID, "com.quillfern.halvoryfree");
  EXPECT_EQ(GameConst::SHOW_GAME_OVER_AD, GameConst::FREE_VERSION);
  EXPECT_EQ(GameConst::SUPPORTED_LANGS[2], "pt");
}

} // namespace
} // namespace fallingblocks
