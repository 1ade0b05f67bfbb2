// Local stores on disk, the folders they live in, and the random and language sources.
#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/local_store.hpp"
#include "qf/log.hpp"
#include "qf/random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace qf;
namespace fs = std::filesystem;

namespace {

// Sets (or, with null, unsets) an environment variable for one scope.
class ScopedEnv {
public:
  // The old value is copied into a string before the variable changes, because setenv and unsetenv
  // may invalidate the pointer that getenv returned.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    // Null removes the variable, while an empty string leaves it set but empty; the two are
    // different states.
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // Scopes on the same variable must end in reverse order, as locals do, so that the outermost one
  // restores the original value last.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  // A copy would put the old value back a second time, possibly after other code had changed the
  // variable.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  // Only the pointer is kept, so the name must outlive the scope; the callers here pass string
  // literals.
  const char* name_;
  // Empty when the variable was not set at all, so that the destructor unsets it instead of
  // leaving an empty value.
  std::optional<std::string> old_;
};

// Creates the missing parent folders first. The stream is a temporary, so the file is closed, and
// its text handed to the system, before the function returns.
void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class StoreTest : public ::testing::Test {
protected:
  // Gives each test a folder of its own: the process id separates parallel runs, the suite and
  // test name separate tests within one run.
  void SetUp() override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::temp_directory_path() /
           ("qf-store-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    // Process ids get reused, so a run that died before its TearDown could have left files under
    // the same name.
    fs::remove_all(root);
    storage = root / "storage";
    Files::setStorageFolder(storage);
    // Forgets stores an earlier test may have loaded, so that every get in this test starts from
    // the new storage folder.
    test_hooks::resetLocalStores();
  }
  void TearDown() override {
    test_hooks::resetLocalStores();
    test_hooks::resetFiles();
    fs::remove_all(root);
  }
  // A store written to disk with a few members, forgotten again.
  fs::path flushedStore(const std::string& name) {
    // The shared pointer outlives the reset, so the path can still be asked of the old object,
    // while the next get with this name builds a new one from the file.
    auto store = LocalStore::get(name);
    store->set("best", 1200);
    store->set("name", "Robin");
    EXPECT_TRUE(store->flush());
    test_hooks::resetLocalStores();
    return store->file();
  }
  fs::path root, storage;
};

// Returns bare file names, one level deep. They are sorted because directory iteration has no
// defined order, and the tests compare whole lists.
std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> out;
  for (auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

} // namespace

TEST_F(StoreTest, MembersSurviveAFlushAndAFreshRead) {
  trace::Capture capture;
  auto store = LocalStore::get("progress");
  EXPECT_EQ(LocalStore::get("progress"), store);
  // The path is part of a store's identity: the same name under another path is another store.
  EXPECT_NE(LocalStore::get("progress", "/"), store);
  Object nested;
  nested.set("level", 3);
  nested.set("stars", List{3, 2, 0});
  // Set first although its name sorts last, so the order comparison below can tell insertion order
  // from alphabetical order.
  store->set("zeta", "last set first");
  store->set("best", 1200.5);
  store->set("sound", false);
  store->set("nothing", nullptr);
  store->set("nested", nested);
  // The zero byte in the middle would cut the record short if it were handled as a C string.
  store->set("record", Bytes{0x12, 0x00, 0xFF});
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(capture.texts("store"),
            std::vector<std::string>{"flush progress " + std::to_string(fs::file_size(store->file())) + " bytes"});

  test_hooks::resetLocalStores();
  auto reread = LocalStore::get("progress");
  // The old store is still held here, so its address cannot be reused, and a different pointer
  // really means a different object.
  ASSERT_NE(reread, store);
  EXPECT_EQ(Value(reread->data()).debugString(), Value(store->data()).debugString()) << "members and their order";
  EXPECT_EQ(reread->value("nested").get("stars").at(1).toInt(), 2);
  EXPECT_TRUE(reread->value("absent").isNull());
}

// Covers four states: loaded but unmodified, loaded and modified, new with a member, and new
// without one. Only the second and the fourth-but-one, the new store with a member, have anything
// to write.
TEST_F(StoreTest, FlushAllWritesOnlyStoresThatChanged) {
  flushedStore("unchanged");
  flushedStore("changed");
  LocalStore::get("unchanged");
  LocalStore::get("changed")->erase("name");
  LocalStore::get("fresh")->set("a", 1);
  LocalStore::get("untouched");
  // Starts after the setup, so the flush lines from flushedStore are not counted.
  trace::Capture capture;
  EXPECT_TRUE(LocalStore::flushAll());
  EXPECT_EQ(capture.texts("store").size(), 2u);
  EXPECT_TRUE(capture.contains("store", "flush changed "));
  EXPECT_TRUE(capture.contains("store", "flush fresh "));
  EXPECT_TRUE(LocalStore::flushAll());
  // Still two lines in total: the second flushAll succeeded but found nothing left to write.
  EXPECT_EQ(capture.texts("store").size(), 2u);
}

// Each way of touching a store, and whether its flush then writes: only a
// real difference from the file does, also one made in place through a part
// handed out before an earlier flush.
TEST_F(StoreTest, AFlushWritesOnlyWhatChanged) {
  // touch runs on a store freshly loaded from disk, and writes says whether the flush after it
  // must produce a log line and different file bytes.
  struct Case {
    const char* what;
    std::function<void(LocalStore&)> touch;
    bool writes;
  } cases[] = {
      {"only read",
       [](LocalStore& s) {
         s.value("best");
         s.has("name");
       },
       false},
      {"a member set to what it was", [](LocalStore& s) { s.set("best", 1200); }, false},
      {"a list handed out and left as it was", [](LocalStore& s) { s.value("stars"); }, false},
      {"a member set", [](LocalStore& s) { s.set("best", 1300); }, true},
      {"a member erased", [](LocalStore& s) { s.erase("name"); }, true},
      {"cleared", [](LocalStore& s) { s.clear(); }, true},
      {"a list changed in place", [](LocalStore& s) { s.value("stars").list()[0] = 9; }, true},
      {"a member changed through data()", [](LocalStore& s) { s.data()["best"] = 5; }, true},
      {"a list handed out before a flush, changed after it",
       [](LocalStore& s) {
         // This handle shares its list with the store. The flush in between has nothing to write,
         // so the only log line comes from the later flush, which must notice the clear made
         // through the handle.
         Value stars = s.value("stars");
         ASSERT_TRUE(s.flush());
         stars.list().clear();
       },
       true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      auto store = LocalStore::get("progress");
      store->set("best", 1200);
      store->set("name", "Robin");
      store->set("stars", List{3, 2});
      ASSERT_TRUE(store->flush());
    }
    // Without this the touched store would be the one that has just been written, not one read
    // back from its file.
    test_hooks::resetLocalStores();
    auto store = LocalStore::get("progress");
    Bytes before = *Files::readBytes(store->file());
    trace::Capture capture;
    c.touch(*store);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(capture.texts("store").size(), c.writes ? 1u : 0u);
    // Taken before the reset, then compared with a new read: a change that the flush missed would
    // show up as a difference between memory and file.
    std::string members = Value(store->data()).debugString();
    test_hooks::resetLocalStores();
    EXPECT_EQ(Value(LocalStore::get("progress")->data()).debugString(), members) << "the file holds the members";
    EXPECT_EQ(*Files::readBytes(store->file()) != before, c.writes);
    // Removes the file so the next case begins with no store on disk; the reset after it drops the
    // one held in memory.
    fs::remove_all(storage);
    test_hooks::resetLocalStores();
  }
}

TEST_F(StoreTest, ALeftoverTemporaryFileFromACrashIsIgnored) {
  fs::path file = flushedStore("progress");
  // Plays the part of a write that was interrupted before its temporary file could take the
  // store's name.
  writeFile(Files::temporaryFor(file), "QFLS half a wri");
  auto store = LocalStore::get("progress");
  EXPECT_EQ(store->value("best").toInt(), 1200);
  ASSERT_TRUE(store->flush());
  // The two files are the store and the leftover. The leftover stays because this flush had no
  // reason to write.
  EXPECT_EQ(filesIn(file.parent_path()).size(), 2u) << "an unchanged store writes nothing";
  store->set("best", 1300);
  ASSERT_TRUE(store->flush());
  // A real write goes through the same temporary name, so it consumes the leftover and only the
  // store file remains.
  EXPECT_EQ(filesIn(file.parent_path()), std::vector<fs::path>{file.filename()});
  test_hooks::resetLocalStores();
  EXPECT_EQ(LocalStore::get("progress")->value("best").toInt(), 1300);
}

TEST_F(StoreTest, ADamagedFileReadsAsEmptyAndIsKeptAside) {
  // damage edits the bytes of a valid file in place, and fault is a piece of text that the logged
  // error must contain.
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* fault;
  } cases[] = {
      {"cut short", [](Bytes& b) { b.resize(b.size() - 3); }, "present"},
      {"cut inside the header", [](Bytes& b) { b.resize(9); }, "shorter than its header"},
      {"empty", [](Bytes& b) { b.clear(); }, "shorter than its header"},
      {"another format", [](Bytes& b) { b[0] = 'X'; }, "not a store file"},
      {"a later version", [](Bytes& b) { b[5] = 2; }, "unknown format version 2"},
      {"a flipped bit", [](Bytes& b) { b.back() ^= 0x04; }, "checksum mismatch"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path file = flushedStore("progress");
    Bytes bytes = *Files::readBytes(file);
    c.damage(bytes);
    // Written directly as bytes, since going through a store would produce a valid file again.
    ASSERT_TRUE(Files::writeBytesAtomically(file, bytes));

    trace::Capture capture;
    auto store = LocalStore::get("progress");
    EXPECT_TRUE(store->data().empty());
    auto errors = capture.texts("error");
    ASSERT_EQ(errors.size(), 1u);
    const std::string& error = errors[0];
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;

    // Appending with += works on the temporary copy and adds no separator, so the suffix extends
    // the file name itself; the slash operator would name an entry inside it.
    fs::path aside = fs::path(file) += ".damaged-1";
    EXPECT_EQ(*Files::readBytes(aside), bytes);
    store->set("after", true);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(*Files::readBytes(aside), bytes) << "a flush must not overwrite the damaged copy";
    // Also removes the copy kept aside, so that the numbering starts at 1 again for the next case.
    fs::remove_all(storage);
    test_hooks::resetLocalStores();
  }
}

TEST_F(StoreTest, ASecondDamagedFileGetsItsOwnName) {
  // The storage folder is kept between the rounds. In round 2 the name ending in 1 is already
  // taken, so the new damaged file must get the one ending in 2.
  for (int n = 1; n <= 2; ++n) {
    fs::path file = flushedStore("progress");
    writeFile(file, "garbage");
    EXPECT_TRUE(LocalStore::get("progress")->data().empty());
    EXPECT_TRUE(fs::exists(fs::path(file) += ".damaged-" + std::to_string(n)));
    test_hooks::resetLocalStores();
  }
}

TEST_F(StoreTest, AStoreThatCannotBeEncodedKeepsItsFile) {
  fs::path file = flushedStore("progress");
  Bytes before = *Files::readBytes(file);
  auto store = LocalStore::get("progress");
  // A function has no encoded form, so one such member makes the flush of the whole store fail;
  // the valid members are not written without it.
  store->set("callback", Function([](const List&) { return Value(); }));
  trace::Capture capture;
  EXPECT_FALSE(store->flush());
  EXPECT_FALSE(LocalStore::flushAll());
  EXPECT_TRUE(capture.contains("error", "store progress: cannot flush: AMF3: a function"));
  // No flush line may appear, because nothing reached the disk.
  EXPECT_TRUE(capture.texts("store").empty());
  EXPECT_EQ(*Files::readBytes(file), before);
}

TEST_F(StoreTest, NamesCannotLeaveTheFolderOrCollide) {
  // "%41" would collide with "A" if a percent sign in a name were not escaped itself. The name
  // with a zero byte needs its explicit length, or the string would end after the first letter.
  const std::string names[] = {"../x", "..", ".", "a/b", "/etc/passwd", "", "a", "A", "%41", "a.b", "a b",
                               std::string("a\0b", 3), "\xC3\xA9t\xC3\xA9", "x.store"};
  const std::string paths[] = {"", "/", "b", "../.."};
  std::set<fs::path> files;
  for (auto& name : names)
    for (auto& path : paths) {
      auto store = LocalStore::get(name, path);
      EXPECT_EQ(store->file().parent_path(), storage / "stores") << name << " in " << path;
      // insert reports false for a path already in the set, so each of the 14 names times 4 paths,
      // 56 stores, must have its own file.
      EXPECT_TRUE(files.insert(store->file()).second) << "collision: " << store->file();
      store->set("k", name + "|" + path);
    }
  // Writing some of them is enough to see where the files really land.
  for (auto& name : names) ASSERT_TRUE(LocalStore::get(name, "../..")->flush()) << name;
  ASSERT_TRUE(LocalStore::get("a.b")->flush());
  ASSERT_TRUE(LocalStore::get("a", "b")->flush());
  // Listing each level from the root down shows that even the path "../.." created nothing outside
  // the stores folder.
  EXPECT_EQ(filesIn(root), std::vector<fs::path>{"storage"});
  EXPECT_EQ(filesIn(storage), std::vector<fs::path>{"stores"});
  // One file per name from the loop, plus the two stores flushed after it.
  EXPECT_EQ(filesIn(storage / "stores").size(), std::size(names) + 2);
  test_hooks::resetLocalStores();
  EXPECT_EQ(LocalStore::get("a.b")->value("k").debugString(), "\"a.b|\"");
  EXPECT_EQ(LocalStore::get("a", "b")->value("k").debugString(), "\"a|b\"");
}

TEST_F(StoreTest, ResolveKeepsEveryNameInsideItsFolder) {
  Files::setDocumentsFolder(root / "docs");
  fs::path docs = root / "docs";
  // No value means the name is refused. "../docs-other/x" would slip through a plain string prefix
  // test, as its path also begins with the text of the docs folder. "a/.." is refused although it
  // ends at the folder itself, and "..x" is accepted because it is an ordinary name.
  struct Case {
    std::string relative;
    std::optional<fs::path> expected;
  } cases[] = {
      {"save.txt", docs / "save.txt"},
      {"sub/dir/b.bin", docs / "sub/dir/b.bin"},
      {"./c", docs / "c"},
      {"a//b/./c", docs / "a/b/c"},
      {"..x/y..", docs / "..x/y.."},
      {"/etc/passwd", std::nullopt},
      {"//etc", std::nullopt},
      {"..", std::nullopt},
      {"../docs-other/x", std::nullopt},
      {"a/../../x", std::nullopt},
      {"a/..", std::nullopt},
      {std::string("a\0/../../x", 10), std::nullopt},
      {std::string("ok\0", 3), std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(Files::resolve(Files::Root::Documents, c.relative), c.expected) << c.relative;
}

TEST_F(StoreTest, DefaultFoldersFollowTheXdgSettings) {
  // Drops the storage folder chosen in SetUp, which would otherwise take precedence over the
  // defaults under test.
  test_hooks::resetFiles();
  Files::setApplicationId("app.id");
  ScopedEnv home("HOME", (root / "home").c_str());
  // Unset, so that the configuration is looked up in .config below the temporary home and not in
  // the real user's folder.
  ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  {
    ScopedEnv data("XDG_DATA_HOME", (root / "data").c_str());
    EXPECT_EQ(Files::folder(Files::Root::Storage), root / "data" / "app.id");
  }
  {
    // A relative value is ignored, as the XDG base directory rules require, and the default below
    // the home folder applies.
    ScopedEnv relative("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(Files::folder(Files::Root::Storage), root / "home/.local/share/app.id");
  }
  EXPECT_EQ(Files::folder(Files::Root::Documents), root / "home/Documents");
  writeFile(root / "home/.config/user-dirs.dirs", "# from xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  // The same question was answered differently a moment ago, so the setting must be read again on
  // each call and not remembered. $HOME in it is expanded.
  EXPECT_EQ(Files::folder(Files::Root::Documents), root / "home/Papers");
  {
    ScopedEnv otherConfig("XDG_CONFIG_HOME", (root / "cfg").c_str());
    writeFile(root / "cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
    EXPECT_EQ(Files::folder(Files::Root::Documents), "/srv/docs");
  }
  // An explicitly set folder wins over the user-dirs file, which is still in place here.
  Files::setDocumentsFolder(root / "given");
  EXPECT_EQ(Files::folder(Files::Root::Documents), root / "given");
}

TEST_F(StoreTest, AtomicWritesCreateFoldersAndLeaveNoTemporaryFile) {
  fs::path file = root / "new/deeper/file.bin";
  EXPECT_FALSE(Files::readBytes(file));
  ASSERT_TRUE(Files::writeBytesAtomically(file, Bytes{1, 2, 3}));
  // Shorter than the first version: bytes 2 and 3 would survive if the old file were overwritten
  // in place without being cut.
  ASSERT_TRUE(Files::writeBytesAtomically(file, Bytes{4}));
  EXPECT_EQ(Files::readBytes(file), Bytes{4});
  EXPECT_EQ(filesIn(file.parent_path()), std::vector<fs::path>{"file.bin"});

  trace::Capture capture;
  // A regular file where the parent folder belongs makes creating that folder fail, whatever the
  // permissions of the user running the test.
  writeFile(root / "blocker", "a file where a folder should be");
  EXPECT_FALSE(Files::writeBytesAtomically(root / "blocker/file.bin", Bytes{1}));
  EXPECT_TRUE(capture.contains("error", (root / "blocker/file.bin").string()));
}

TEST_F(StoreTest, AFolderOrALinkToNothingInPlaceOfAStoreIsKeptAside) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* fault;
  } cases[] = {
      {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "is a folder"},
      {"a link to nothing", [](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone", f); },
       "is a link to nothing"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A store is asked only for its path and then forgotten, so the next get has to look at what
    // make put there.
    fs::path file = LocalStore::get("progress")->file();
    test_hooks::resetLocalStores();
    fs::create_directories(file.parent_path());
    c.make(file);

    trace::Capture capture;
    auto store = LocalStore::get("progress");
    EXPECT_TRUE(store->data().empty());
    auto errors = capture.texts("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string() + " " + c.fault), std::string::npos) << errors[0];
    fs::path aside = fs::path(file) += ".damaged-1";
    EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];
    // exists on a plain path follows links and would report a dangling link as missing;
    // symlink_status looks at the entry itself.
    EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));

    store->set("after", true);
    // Writing works again because the obstacle was moved away from the store's own name.
    ASSERT_TRUE(store->flush());
    test_hooks::resetLocalStores();
    EXPECT_TRUE(LocalStore::get("progress")->value("after").toFlag());
    fs::remove_all(storage);
    test_hooks::resetLocalStores();
  }
}

// How long it takes (and that it grows no faster than the store) is
// bench/store's to measure; here it must come back whole and in order.
TEST_F(StoreTest, ALargeStoreReadsBackWholeAndInOrder) {
  const int members = 160000;
  {
    auto store = LocalStore::get("large");
    for (int i = 0; i < members; ++i) store->set(std::to_string(i), nullptr);
    // Set after all the numbered members, so it must also come last when the store is read back.
    store->set("last", "end");
    ASSERT_TRUE(store->flush());
  }
  test_hooks::resetLocalStores();
  auto store = LocalStore::get("large");
  ASSERT_EQ(store->data().size(), std::size_t(members) + 1);
  EXPECT_EQ(store->data().begin()->first, "0");
  EXPECT_EQ(std::prev(store->data().end())->first, "last");
  EXPECT_TRUE(store->has("159999"));
}

// Both writers race on one file for a while; every version a reader sees, and
// the last, must be whole: one writer's bytes, never a mix.
TEST_F(StoreTest, TwoProcessesWritingOneFileNeverCorruptIt) {
  fs::path file = storage / "stores" / "shared.store";
  // Writer w's n-th version: a length of its own, filled with one byte value,
  // so a mix of two versions or a cut one is seen at once.
  auto version = [](int w, int n) { return Bytes(std::size_t(100 + 37 * (n % 50) + w * 5000), std::uint8_t(1 + w)); };
  // Checks the three marks of a version: one byte value throughout, a known writer, and a length
  // that writer can produce. For 5211 bytes of value 2 the rest is 111, a multiple of 37.
  auto whole = [](const Bytes& b) {
    return !b.empty() && std::all_of(b.begin(), b.end(), [&](std::uint8_t x) { return x == b[0]; }) &&
           (b[0] == 1 || b[0] == 2) && (b.size() - 100 - (b[0] - 1) * 5000u) % 37 == 0;
  };
  const int rounds = 150;
  ASSERT_TRUE(Files::writeBytesAtomically(file, version(0, 0)));
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child only writes and reports through its exit status. It leaves with _exit so that it
  // does not go on into the other tests, the fixture's TearDown or the exit handlers it inherited
  // from the parent.
  if (child == 0) {
    int failed = 0;
    for (int n = 0; n < rounds; ++n) failed += !Files::writeBytesAtomically(file, version(1, n));
    ::_exit(failed == 0 ? 0 : 1);
  }
  int failed = 0, damaged = 0;
  for (int n = 0; n < rounds; ++n) {
    failed += !Files::writeBytesAtomically(file, version(0, n));
    auto seen = Files::readBytes(file);
    // A failed read counts as damage too: the file must stay present and readable while it is
    // being replaced.
    damaged += !seen || !whole(*seen);
  }
  int status = 0;
  // Waiting first guarantees that no write is still running when the final content and the folder
  // are checked.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer saw a write fail";
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(damaged, 0);
  auto last = Files::readBytes(file);
  ASSERT_TRUE(last);
  EXPECT_TRUE(whole(*last));
  EXPECT_EQ(filesIn(file.parent_path()), std::vector<fs::path>{"shared.store"});
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
  SeededRandom a(42), b(42), other(43);
  // Pinned so that a seeded run (--seed) replays the same on every build.
  EXPECT_DOUBLE_EQ(a.next(), 0.08386297105988216);
  EXPECT_DOUBLE_EQ(a.next(), 0.3789802506626686);
  // Brings b level with a, which has already made the two pinned draws.
  b.next();
  b.next();
  int differ = 0;
  double sum = 0;
  const int draws = 100000;
  for (int i = 0; i < draws; ++i) {
    double x = a.next();
    ASSERT_EQ(x, b.next());
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    differ += x != other.next();
    sum += x;
  }
  // Two sequences may agree on a value by chance, so a few equal draws are tolerated.
  EXPECT_GT(differ, draws - 10);
  // The mean of 100000 uniform draws has a standard deviation of about 0.0009, so 0.01 is a wide
  // margin around 0.5.
  EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

TEST(Random, TheGlobalSourceCanBeSeededAndReplaced) {
  struct Fixed : RandomSource {
    double next() override { return 0.25; }
  };
  Random::setGlobal(std::make_shared<Fixed>());
  EXPECT_EQ(Random::next(), 0.25);
  // Seeding also replaces the fixed source installed above; otherwise the next draw would still be
  // 0.25.
  Random::seed(7);
  SeededRandom expected(7);
  EXPECT_EQ(Random::next(), expected.next());
  // The second draw of the same sequence: the static call and the global source share one state.
  EXPECT_EQ(Random::global().next(), expected.next());
  // Null brings back a working default, whose values are unknown, so only their range can be
  // checked.
  Random::setGlobal(nullptr);
  double x = Random::next();
  EXPECT_TRUE(x >= 0 && x < 1);
}

TEST(SystemLanguage, ComesFromTheFirstLocaleVariableSet) {
  struct Case {
    // The variables stand in their order of precedence. "C" in the second one already decides for
    // "en", although "de_DE" follows it. "FIL_ph" shows the result in lower case, and "x" is too
    // short to be a language.
    const char *all, *messages, *lang, *expected;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "de"}, {"fr_CA", "ja_JP", "de_DE", "fr"}, {"", "pt_BR", "de", "pt"},
      {nullptr, "C", "de_DE", "en"},           {"C.UTF-8", nullptr, nullptr, "en"}, {"POSIX", nullptr, nullptr, "en"},
      {nullptr, nullptr, nullptr, "en"},       {nullptr, nullptr, "sr@latin", "sr"}, {"FIL_ph", nullptr, nullptr, "fil"},
      {"x", nullptr, nullptr, "en"},
  };
  for (auto& c : cases) {
    // All three are set or unset on every turn, so nothing from the surrounding environment or the
    // previous case leaks in.
    ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
    EXPECT_EQ(systemLanguage(), c.expected) << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-")
                                            << " " << (c.lang ? c.lang : "-");
  }
  ScopedEnv lang("LANG", "de_DE");
  // A language set by the program wins over the environment.
  setSystemLanguage("ja");
  EXPECT_EQ(systemLanguage(), "ja");
  setSystemLanguage("");
  EXPECT_EQ(systemLanguage(), "de");
}

TEST(SystemLanguage, TheLocaleKeepsItsTerritory) {
  // The encoding and the modifier are dropped while the territory stays: "sr_RS@latin" gives
  // "sr_RS".
  struct Case {
    const char *lang, *expected;
  } cases[] = {{"zh_CN.UTF-8", "zh_CN"}, {"sr_RS@latin", "sr_RS"}, {"nl", "nl"}, {"C.UTF-8", ""}, {"POSIX", ""}};
  // Both take precedence over LANG, so they must be unset for the cases to have an effect.
  ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
  for (auto& c : cases) {
    ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(systemLocale(), c.expected) << c.lang;
  }
  ScopedEnv lang("LANG", "zh_CN.UTF-8");
  setSystemLanguage("ja");
  // The set language replaces the whole locale; the territory of LANG is not attached to it.
  EXPECT_EQ(systemLocale(), "ja");
  setSystemLanguage("");
}

// Sized from the file in one go; a file that reports no size (/proc) is read
// on to its end all the same.
TEST(FilesReadTest, ReadBytesReturnsTheWholeFileWhateverSizeItReports) {
  fs::path dir = fs::temp_directory_path() / ("qf-read-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(65536), std::size_t(3 * 65536 + 7)}) {
    SCOPED_TRACE(size);
    Bytes bytes(size);
    // Neighbouring bytes differ, so lost or shifted data is noticed: indexes 8 and 9 give 255 and
    // 30, the latter being 286 wrapped to eight bits.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t(i * 31 + 7);
    fs::path file = dir / ("file-" + std::to_string(size));
    // The stream is a temporary that closes at the end of this statement, so the whole file is
    // visible to the read that follows.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(size));
    EXPECT_EQ(Files::readBytes(file), bytes);
  }
  fs::remove_all(dir);

  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  Bytes expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Without this check, two empty results would compare equal and the test would prove nothing.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Files::readBytes("/proc/self/cmdline"), expected);
  // A missing file gives no value, which differs from the empty Bytes of the zero-length file
  // above.
  EXPECT_FALSE(Files::readBytes(dir / "missing"));
}
