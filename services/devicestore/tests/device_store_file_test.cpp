// The device store's local copy: where it lives, what survives a run, and
// what a damaged copy does.
#include "device_store_fixture.hpp"

#include <fstream>
#include <set>

using services::dso::DeviceStoreFile;

// Dots and slashes are escaped, so ".." cannot climb out of the folder. The id "no-id" gets the
// "id-" prefix and so stays apart from the fixed name, and "Unknown" is an ordinary id because the
// comparison heeds letter case.
TEST(DeviceStoreFileName, DeviceIdsNeverBecomePaths) {
  struct Case {
    std::string id, name;
  } cases[] = {
      {"", "no-id.json"},
      {"unknown", "no-id.json"},
      {"a1b2-C3_d4", "id-a1b2-C3_d4.json"},
      {"../../etc/passwd", "id-%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.json"},
      {"no-id", "id-no-id.json"},
      {std::string("a\0b", 3), "id-a%00b.json"},
      {"Unknown", "id-Unknown.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(DeviceStoreFile::fileNameFor(c.id), c.name) << c.id;
  // 300 plain letters need no escaping but exceed the limit of 160, so the name becomes "hash-",
  // 16 hex digits and ".json", 26 characters in all.
  std::string longId(300, 'x');
  std::string hashed = DeviceStoreFile::fileNameFor(longId);
  EXPECT_EQ(hashed.rfind("hash-", 0), 0u) << hashed;
  EXPECT_LT(hashed.size(), 64u);
  EXPECT_NE(hashed, DeviceStoreFile::fileNameFor(longId + "y"));
}

TEST(DeviceStoreFileName, DistinctIdsGetDistinctFiles) {
  std::set<std::string> names;
  // Some ids look like another's escaped form: "a.b" becomes "a%2Eb", while the id "a%2Eb" becomes
  // "a%252Eb" because the percent sign is escaped too.
  for (std::string id : {"ab", "a.b", "a%2Eb", "a/b", "A.B", "id-ab", "%", "%25"})
    EXPECT_TRUE(names.insert(DeviceStoreFile::fileNameFor(id)).second) << id;
}

TEST_F(DeviceStoreTest, WhatARunStoredIsThereAtTheNextRunsCreation) {
  // With the server silent nothing is merged, so what the second run finds can only have come from
  // the file.
  server.fault("/", qf::fake::Fault::Silent);
  auto& store = open("dev-1");
  store.data().set("name", "Ada");
  store.data().set("nested", qf::Object{});
  store.data().find("nested")->object().set("level", 3);
  EXPECT_EQ(store.flush(), "flushed");
  forget();
  auto& next = open("dev-1");
  ASSERT_TRUE(next.data().has("name"));
  EXPECT_EQ(next.data().find("name")->text(), "Ada");
  EXPECT_EQ(next.data().find("nested")->get("level"), qf::Value(3));
  EXPECT_EQ(fileText(), R"({"wenx":"dev-1","data":{"name":"Ada","nested":{"level":3}}})");
  EXPECT_FALSE(open("dev-2").data().has("name")) << "each device id has its own copy";
}

TEST_F(DeviceStoreTest, ADamagedCopyIsKeptAsideAndTheStoreStartsEmpty) {
  server.fault("/", qf::fake::Fault::Silent);
  // A document cut short, bytes that are not JSON, and a sound document naming another device id:
  // the owner check treats the last like damage.
  for (std::string junk : {std::string("{\"wenx\":\"dev-1\",\"data\":{\"a\""), std::string("\x01\x02\x03"),
                           std::string(R"({"wenx":"someone else","data":{"a":1}})")}) {
    SCOPED_TRACE(junk);
    std::filesystem::path file = DeviceStoreFile::pathFor("dev-1");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << junk;
    auto& store = open("dev-1");
    EXPECT_TRUE(store.data().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
    // The number is 1 on every pass because the folder is removed at the end of each.
    std::ifstream aside(file.string() + ".damaged-1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), junk);
    forget();
    std::filesystem::remove_all(file.parent_path());
  }
}


TEST_F(DeviceStoreTest, AFlushThatCannotWriteSaysSoAndTheNextOneWrites) {
  server.fault("/", qf::fake::Fault::Silent);
  auto& store = open("dev-1");
  store.data().set("a", 1);
  // A folder where the file goes: the rename over it fails.
  std::filesystem::path file = DeviceStoreFile::pathFor("dev-1");
  std::filesystem::create_directories(file / "in the way");
  EXPECT_EQ(store.flush(), "failed");
  std::filesystem::remove_all(file);
  // The failed write left the map in memory untouched, so the same value is written now without
  // being set again.
  EXPECT_EQ(store.flush(), "flushed");
  EXPECT_EQ(fileText(), R"({"wenx":"dev-1","data":{"a":1}})");
}
