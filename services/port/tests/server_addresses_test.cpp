#include "services/port/server_addresses.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace services {
namespace {

class ServerAddresses : public ::testing::Test {
protected:
  void SetUp() override { resetServerBases(); }
  void TearDown() override {
    resetServerBases();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path writeFile(const std::string& text) {
    std::filesystem::create_directories(folder_);
    std::filesystem::path file = folder_ / "servers.json";
    std::ofstream(file) << text;
    return file;
  }

private:
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("server_addresses_test_" + std::to_string(::getpid()));
};

constexpr MakerServer ALL[] = {MakerServer::DeviceStore, MakerServer::GameData, MakerServer::Coins,
                               MakerServer::MoreGames, MakerServer::DailyFiles, MakerServer::HouseAds};

TEST_F(ServerAddresses, DefaultsNameOnlyExampleHostsAndEndInASlash) {
  for (MakerServer server : ALL) {
    std::string base = serverBase(server);
    EXPECT_TRUE(base.starts_with("https://")) << base;
    EXPECT_TRUE(base.ends_with(".example/")) << base;
  }
  EXPECT_EQ(analyticsCollector(), std::nullopt);
}

TEST_F(ServerAddresses, PlaceholderAddressesAreThoseUnderExample) {
  for (MakerServer server : ALL) EXPECT_TRUE(isPlaceholderAddress(serverBase(server) + "api/x?y=z"));
  for (const char* placeholder : {"http://EXAMPLE/", "https://a.b.example:8080/x", "http://x.example./"})
    EXPECT_TRUE(isPlaceholderAddress(placeholder)) << placeholder;
  for (const char* real : {"http://127.0.0.1:5/", "https://example.com/", "http://host/x.example/", "not an address"})
    EXPECT_FALSE(isPlaceholderAddress(real)) << real;
}

TEST_F(ServerAddresses, EachServerIsSetOnItsOwnAndGainsItsFinalSlash) {
  setServerBase(MakerServer::Coins, "http://127.0.0.1:9/coins");
  EXPECT_EQ(serverBase(MakerServer::Coins), "http://127.0.0.1:9/coins/");
  setServerBase(MakerServer::DeviceStore, "http://127.0.0.1:9/");
  EXPECT_EQ(serverBase(MakerServer::DeviceStore), "http://127.0.0.1:9/");
  EXPECT_TRUE(serverBase(MakerServer::MoreGames).ends_with(".example/"));
  resetServerBases();
  EXPECT_TRUE(serverBase(MakerServer::Coins).ends_with(".example/"));
}

TEST_F(ServerAddresses, DailyFilesFollowTheGameDataServerUntilSetThemselves) {
  setServerBase(MakerServer::GameData, "http://127.0.0.1:7");
  EXPECT_EQ(serverBase(MakerServer::DailyFiles), "http://127.0.0.1:7/");
  setServerBase(MakerServer::DailyFiles, "http://127.0.0.1:8");
  EXPECT_EQ(serverBase(MakerServer::DailyFiles), "http://127.0.0.1:8/");
  EXPECT_EQ(serverBase(MakerServer::GameData), "http://127.0.0.1:7/");
}

TEST_F(ServerAddresses, NamesReadBackAsTheirServers) {
  for (MakerServer server : ALL) EXPECT_EQ(makerServerNamed(nameOf(server)), server);
  EXPECT_EQ(makerServerNamed("GameData"), std::nullopt);
}

TEST_F(ServerAddresses, CommandLineSettingsApplyOrChangeNothing) {
  std::string error;
  EXPECT_TRUE(applyServerSetting("gamedata=http://127.0.0.1:5/x", &error)) << error;
  EXPECT_EQ(serverBase(MakerServer::GameData), "http://127.0.0.1:5/x/");
  EXPECT_TRUE(applyServerSetting("analytics=http://127.0.0.1:5/collect", &error)) << error;
  EXPECT_EQ(analyticsCollector(), "http://127.0.0.1:5/collect");

  for (const char* bad : {"gamedata", "nosuch=http://127.0.0.1:5/", "coins=ftp://127.0.0.1/", "coins=http://",
                          "coins=127.0.0.1:5"}) {
    error.clear();
    EXPECT_FALSE(applyServerSetting(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_TRUE(serverBase(MakerServer::Coins).ends_with(".example/"));
}

TEST_F(ServerAddresses, FileSetsEveryServerItNames) {
  std::string error;
  ASSERT_TRUE(applyServerFile(writeFile(R"({"devicestore": "http://127.0.0.1:1", "dailyfiles": "http://127.0.0.1:2/d/",
                                            "analytics": "http://127.0.0.1:3/c"})"),
                              &error))
      << error;
  EXPECT_EQ(serverBase(MakerServer::DeviceStore), "http://127.0.0.1:1/");
  EXPECT_EQ(serverBase(MakerServer::DailyFiles), "http://127.0.0.1:2/d/");
  EXPECT_EQ(analyticsCollector(), "http://127.0.0.1:3/c");
  EXPECT_TRUE(serverBase(MakerServer::GameData).ends_with(".example/"));
}

TEST_F(ServerAddresses, FileWithAnyBadEntryChangesNothing) {
  for (const char* text : {R"({"coins": "http://127.0.0.1:1", "nosuch": "http://127.0.0.1:2"})",
                           R"({"coins": "http://127.0.0.1:1", "gamedata": 5})",
                           R"({"coins": "http://127.0.0.1:1", "gamedata": "file:///etc/"})", R"(["coins"])",
                           "{not json"}) {
    std::string error;
    EXPECT_FALSE(applyServerFile(writeFile(text), &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_TRUE(serverBase(MakerServer::Coins).ends_with(".example/")) << text;
  }
}

TEST_F(ServerAddresses, MissingFileIsNoError) {
  std::string error;
  EXPECT_TRUE(applyServerFile("/nonexistent/servers.json", &error));
  EXPECT_TRUE(error.empty());
}

} // namespace
} // namespace services
