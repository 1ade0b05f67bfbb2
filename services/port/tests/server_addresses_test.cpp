/*
 * Checks how server addresses are defaulted, overridden, named and loaded, without contacting a
 * server. Each test runs on a fresh fixture, so its addresses start from the built-in bases. Tests
 * of the settings file write a real one into a temporary folder that is removed afterwards.
 */
#include "services/port/server_addresses.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace services {
namespace {

class ServerAddressesTest : public ::testing::Test {
protected:
  // A folder that was never created is no error for remove_all, so tests that write no file need
  // no special case.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path writeFile(const std::string& text) {
    std::filesystem::create_directories(folder_);
    std::filesystem::path file = folder_ / "servers.json";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the caller reads it. Opening it again replaces the former text, which lets one test
    // try several.
    std::ofstream(file) << text;
    return file;
  }

  ServerAddresses addresses;

private:
  // The process id keeps test processes that run side by side out of each other's folder.
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("server_addresses_test_" + std::to_string(::getpid()));
};

constexpr MakerServer ALL[] = {MakerServer::DeviceStore, MakerServer::GameData, MakerServer::Coins,
                               MakerServer::MoreGames, MakerServer::DailyFiles, MakerServer::HouseAds};

TEST_F(ServerAddressesTest, DefaultsNameOnlyExampleHostsAndEndInASlash) {
  for (MakerServer server : ALL) {
    std::string base = addresses.base(server);
    EXPECT_TRUE(base.starts_with("https://")) << base;
    // Daily files meet this through their fallback to game data, as their own table entry is
    // empty.
    EXPECT_TRUE(base.ends_with(".example/")) << base;
  }
  EXPECT_EQ(addresses.analyticsCollector(), std::nullopt);
}

TEST_F(ServerAddressesTest, PlaceholderAddressesAreThoseUnderExample) {
  for (MakerServer server : ALL) EXPECT_TRUE(isPlaceholderAddress(addresses.base(server) + "api/x?y=z"));
  // Upper case, a port and a final dot after the host name must not hide a placeholder.
  for (const char* placeholder : {"http://EXAMPLE/", "https://a.b.example:8080/x", "http://x.example./"})
    EXPECT_TRUE(isPlaceholderAddress(placeholder)) << placeholder;
  // Only the end of the host counts: neither "example.com" nor ".example" in a path makes a
  // placeholder.
  for (const char* real : {"http://127.0.0.1:5/", "https://example.com/", "http://host/x.example/", "not an address"})
    EXPECT_FALSE(isPlaceholderAddress(real)) << real;
}

TEST_F(ServerAddressesTest, EachServerIsSetOnItsOwnAndGainsItsFinalSlash) {
  addresses.setBase(MakerServer::Coins, "http://127.0.0.1:9/coins");
  EXPECT_EQ(addresses.base(MakerServer::Coins), "http://127.0.0.1:9/coins/");
  addresses.setBase(MakerServer::DeviceStore, "http://127.0.0.1:9/");
  EXPECT_EQ(addresses.base(MakerServer::DeviceStore), "http://127.0.0.1:9/");
  EXPECT_TRUE(addresses.base(MakerServer::MoreGames).ends_with(".example/"));
  EXPECT_TRUE(ServerAddresses().base(MakerServer::Coins).ends_with(".example/")) << "each set of addresses is its own";
}

TEST_F(ServerAddressesTest, DailyFilesFollowTheGameDataServerUntilSetThemselves) {
  addresses.setBase(MakerServer::GameData, "http://127.0.0.1:7");
  EXPECT_EQ(addresses.base(MakerServer::DailyFiles), "http://127.0.0.1:7/");
  addresses.setBase(MakerServer::DailyFiles, "http://127.0.0.1:8");
  EXPECT_EQ(addresses.base(MakerServer::DailyFiles), "http://127.0.0.1:8/");
  // The fallback runs one way, so setting the daily files leaves game data where it was.
  EXPECT_EQ(addresses.base(MakerServer::GameData), "http://127.0.0.1:7/");
}

TEST_F(ServerAddressesTest, NamesReadBackAsTheirServers) {
  for (MakerServer server : ALL) EXPECT_EQ(makerServerNamed(nameOf(server)), server);
  // Names are matched with their exact case.
  EXPECT_EQ(makerServerNamed("GameData"), std::nullopt);
}

TEST_F(ServerAddressesTest, CommandLineSettingsApplyOrChangeNothing) {
  std::string error;
  EXPECT_TRUE(addresses.applySetting("gamedata=http://127.0.0.1:5/x", &error)) << error;
  EXPECT_EQ(addresses.base(MakerServer::GameData), "http://127.0.0.1:5/x/");
  EXPECT_TRUE(addresses.applySetting("analytics=http://127.0.0.1:5/collect", &error)) << error;
  EXPECT_EQ(addresses.analyticsCollector(), "http://127.0.0.1:5/collect");

  // In turn: no "=", an unknown name, a wrong scheme, nothing after the scheme, and no scheme at
  // all.
  for (const char* bad : {"gamedata", "nosuch=http://127.0.0.1:5/", "coins=ftp://127.0.0.1/", "coins=http://",
                          "coins=127.0.0.1:5"}) {
    // Clearing first proves that each bad setting writes its own message.
    error.clear();
    EXPECT_FALSE(addresses.applySetting(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  // Three of the refused settings named "coins", and none may have left a trace.
  EXPECT_TRUE(addresses.base(MakerServer::Coins).ends_with(".example/"));
}

TEST_F(ServerAddressesTest, FileSetsEveryServerItNames) {
  std::string error;
  ASSERT_TRUE(addresses.applyFile(writeFile(R"({"devicestore": "http://127.0.0.1:1", "dailyfiles": "http://127.0.0.1:2/d/",
                                                 "analytics": "http://127.0.0.1:3/c"})"),
                                  &error))
      << error;
  // The three entries cover a final "/" that is added, one that is already there, and a collector
  // address left as written.
  EXPECT_EQ(addresses.base(MakerServer::DeviceStore), "http://127.0.0.1:1/");
  EXPECT_EQ(addresses.base(MakerServer::DailyFiles), "http://127.0.0.1:2/d/");
  EXPECT_EQ(addresses.analyticsCollector(), "http://127.0.0.1:3/c");
  EXPECT_TRUE(addresses.base(MakerServer::GameData).ends_with(".example/"));
}

TEST_F(ServerAddressesTest, FileWithAnyBadEntryChangesNothing) {
  // In the first three texts "coins" is good and is checked before the bad entry, because the JSON
  // library orders keys by name. Applying entries while reading would leave it set and fail the
  // last expectation.
  for (const char* text : {R"({"coins": "http://127.0.0.1:1", "nosuch": "http://127.0.0.1:2"})",
                           R"({"coins": "http://127.0.0.1:1", "gamedata": 5})",
                           R"({"coins": "http://127.0.0.1:1", "gamedata": "file:///etc/"})", R"(["coins"])",
                           "{not json"}) {
    std::string error;
    EXPECT_FALSE(addresses.applyFile(writeFile(text), &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_TRUE(addresses.base(MakerServer::Coins).ends_with(".example/")) << text;
  }
}

TEST_F(ServerAddressesTest, MissingFileIsNoError) {
  std::string error;
  EXPECT_TRUE(addresses.applyFile("/nonexistent/servers.json", &error));
  // Success must leave the error text untouched.
  EXPECT_TRUE(error.empty());
}

} // namespace
} // namespace services
