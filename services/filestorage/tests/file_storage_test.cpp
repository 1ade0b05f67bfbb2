// Which copy of a file the host loads, and how a stored copy is replaced.
#include "storage_fixture.hpp"

#include "qf/log.hpp"

#include <sys/stat.h>
#include <unistd.h>

using services::FileStorage;

namespace {

class FileStorageTest : public StorageTest {
protected:
  FileStorage files;
};

TEST_F(FileStorageTest, AVerifiedStoredCopyWinsOverThePackagedFile) {
  package("combopicker.qfm", layoutBytes("packaged"));
  EXPECT_EQ(files.getFilePath("combopicker.qfm"), "combopicker.qfm");
  store("combopicker.qfm", layoutBytes("downloaded"));
  EXPECT_EQ(files.getFilePath("combopicker.qfm"), (folder() / "combopicker.qfm").string());
  // Without a packaged file just the same.
  store("bonus.png", pictureBytes("new"));
  EXPECT_EQ(files.getFilePath("bonus.png"), (folder() / "bonus.png").string());
}

TEST_F(FileStorageTest, NamesAreLookedUpByTheirFlatForm) {
  EXPECT_EQ(FileStorage::flatName("a/b/c\\d\\e.png"), "a_b/c_d\\e.png");
  store("levels_pack.xml", "<levels/>");
  EXPECT_EQ(files.getFilePath("levels/pack.xml"), (folder() / "levels_pack.xml").string());
  // A second slash stays, so such a name never reaches a stored copy.
  store("a_b_c.xml", "<x/>");
  EXPECT_EQ(files.getFilePath("a/b/c.xml"), "a/b/c.xml");
}

TEST_F(FileStorageTest, ACopyThatNoLongerMatchesItsDigestIsNotUsed) {
  qf::trace::Capture trace;
  store("bonus.png", pictureBytes("as downloaded"));
  write(folder() / "bonus.png", pictureBytes("changed since"));
  EXPECT_EQ(files.getFilePath("bonus.png"), "bonus.png");
  EXPECT_TRUE(trace.contains("files", "stored bonus.png does not match its digest, packaged file used"));

  store("menu.xml", "<menu/>", "v2");  // a tag that names no content
  EXPECT_EQ(files.getFilePath("menu.xml"), "menu.xml");
  write(folder() / "song.ogg", "OggS data");  // no companion at all
  EXPECT_EQ(files.getFilePath("song.ogg"), "song.ogg");
  // The tag may be written in capitals.
  std::string content = pictureBytes("caps");
  std::string tag = digestOf(content);
  for (char& c : tag) c = char(std::toupper(static_cast<unsigned char>(c)));
  store("caps.png", content, tag);
  EXPECT_EQ(files.getFilePath("caps.png"), (folder() / "caps.png").string());
}

TEST_F(FileStorageTest, CodeIsNeverTakenFromStorage) {
  // A packaged code module keeps its place even beside a stored data copy of its name...
  package("wordgame.qfm", codeBytes());
  store("wordgame.qfm", layoutBytes("look-alike"));
  EXPECT_EQ(files.getFilePath("wordgame.qfm"), "wordgame.qfm");
  // ... a stored code module is never answered, whatever its digest says ...
  store("combopicker.qfm", codeBytes());
  EXPECT_EQ(files.getFilePath("combopicker.qfm"), "combopicker.qfm");
  // ... and names that are no data kind are never looked for.
  store("libgame.so", codeBytes());
  store(".uniqid", "abc");
  EXPECT_EQ(files.getFilePath("libgame.so"), "libgame.so");
  EXPECT_EQ(files.getFilePath(".uniqid"), ".uniqid");
}

TEST_F(FileStorageTest, NamesThatCouldLeaveTheFolderAreAnsweredUnchanged) {
  write(storage / "outside.png", pictureBytes("x"));
  write(storage / "outside.png.md5", digestOf(pictureBytes("x")));
  for (const char* name : {"../outside.png", "..\\outside.png", "/etc/passwd.xml", "a b.png", ""})
    EXPECT_EQ(files.getFilePath(name), name) << name;
}

TEST_F(FileStorageTest, ReplacingWritesTheFileThenItsTagAndLeavesNoPartFiles) {
  store("bonus.png", pictureBytes("old"), "old-tag");
  std::string content = pictureBytes("new");
  ASSERT_FALSE(services::replaceStoredCopy(folder() / "bonus.png", qf::Bytes(content.begin(), content.end()), "new-tag"));
  EXPECT_EQ(storedFiles(), (std::map<std::string, std::string>{{"files/bonus.png", content},
                                                                {"files/bonus.png.md5", "new-tag"}}));
  EXPECT_EQ(FileStorage::storedTag("bonus.png"), "new-tag");
  EXPECT_EQ(FileStorage::storedTag("missing.png"), "");
}

TEST_F(FileStorageTest, AFailedReplacementLeavesTheOldCopyAndTagAndNoPartFile) {
  store("bonus.png", pictureBytes("old"), "old-tag");
  auto before = storedFiles();
  // The companion's place is taken by a folder: the tag cannot go in, so nothing may change.
  fs::remove(folder() / "bonus.png.md5");
  fs::create_directories(folder() / "bonus.png.md5" / "blocker");
  before.erase("files/bonus.png.md5");
  std::string content = pictureBytes("new");
  auto why = services::replaceStoredCopy(folder() / "bonus.png", qf::Bytes(content.begin(), content.end()), "t");
  ASSERT_TRUE(why);
  EXPECT_EQ(storedFiles(), before) << *why;

  // A folder that cannot be written to: the part file cannot even be made.
  fs::remove_all(folder() / "bonus.png.md5");
  write(folder() / "bonus.png.md5", "old-tag");
  before = storedFiles();
  ::chmod(folder().c_str(), 0555);
  why = services::replaceStoredCopy(folder() / "bonus.png", qf::Bytes(content.begin(), content.end()), "t");
  ::chmod(folder().c_str(), 0755);
  if (::geteuid() != 0) {
    ASSERT_TRUE(why);
    EXPECT_EQ(storedFiles(), before) << *why;
  }
}

} // namespace
