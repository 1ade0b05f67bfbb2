// Links opened outside the application.
#include "qf/link.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace qf;

namespace {

// Checks which addresses may be opened, how they are handed to the opener program and what the
// trace shows of them. The fixture installs a spawner that records each argument vector and
// reports success instead of starting a process, so a test calls openLink and compares the
// recorded vectors with the captured trace. The separate LinkSpawn test uses the real spawner with
// a script of its own.
class LinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    setLinkSpawner([this](const std::vector<std::string>& argv) {
      spawned.push_back(argv);
      return true;
    });
  }
  // The spawner is a global setting and its callback holds this fixture, so it must be removed
  // before the fixture is destroyed.
  void TearDown() override { setLinkSpawner(nullptr); }
  std::vector<std::vector<std::string>> spawned;
  trace::Capture capture;
};

TEST_F(LinkTest, OnlyAllowedSchemesAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  } cases[] = {
      {"http://example.com/", true},
      {"https://example.com/page?id=1", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"mailto:help@example.com?subject=Hi%20there", true},
      {"market://details?id=com.example.game", true},
      {"samsungapps://ProductDetail/com.example.game", true},
      {"meepstore://details?id=com.example.game", true},
      {"nookdetails://2940043", true},
      {"nabidetails://com.example.game", true},
      {"appplace://com.example.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"wrapper://close/", false},
      {"something://page", false},
      {"no scheme at all", false},
      {"-h", false},
      {":nothing", false},
      {"https://example.com/\nsecond line", false},
      {"", false},
  };
  // An opened address leaves one link line and no error, a refused one the reverse. Clearing both
  // records each time ties the counts to a single address. A line break refuses even an https
  // address.
  for (auto& c : cases) {
    spawned.clear();
    capture.clear();
    EXPECT_EQ(openLink(c.url), c.opened) << c.url;
    EXPECT_EQ(spawned.size(), c.opened ? 1u : 0u) << c.url;
    EXPECT_EQ(capture.texts("link").size(), c.opened ? 1u : 0u) << c.url;
    EXPECT_EQ(capture.texts("error").size(), c.opened ? 0u : 1u) << c.url;
  }
  capture.clear();
  openLink("ftp://example.com/");
  EXPECT_TRUE(capture.contains("error", "scheme \"ftp\" is not allowed")) << capture.texts("error")[0];
}

TEST_F(LinkTest, TheAddressTravelsAsOneArgumentAndIsTraced) {
  // Spaces, quotes, semicolons, "$(" and backticks all mean something to a shell. The address must
  // arrive as one unchanged argument, neither split nor escaped.
  const std::string url = "https://example.com/a b?q=\"quoted\";rm -rf x&t=$(id)'`";
  ASSERT_TRUE(openLink(url));
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", url}));
  EXPECT_EQ(capture.texts("link"), std::vector<std::string>{url});

  openLink("https://example.com/?session_token=s3cr3t&page=2");
  EXPECT_EQ(capture.texts("link").back(), "https://example.com/?session_token=***&page=2");
}

TEST_F(LinkTest, WithoutASpawnerLinksAreOnlyRecorded) {
  // Takes away the recorder that SetUp installed; openLink still reports success, though nothing
  // is started.
  setLinkSpawner(nullptr);
  EXPECT_TRUE(openLink("https://example.com/"));
  EXPECT_TRUE(spawned.empty());
  EXPECT_EQ(capture.texts("link"), std::vector<std::string>{"https://example.com/"});
}

// The real spawner starts whatever "xdg-open" is first on PATH: here a
// stand-in that writes down the arguments it was given.
TEST(LinkSpawn, StartsTheOpenerWithAnArgumentVectorAndNoShell) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("qf-link-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path out = dir / "args.txt";
  {
    std::ofstream script(dir / "xdg-open");
    // Writes the argument count and then one argument per line, under a temporary name that is
    // renamed at the end. Once args.txt exists it is therefore complete, and the wait below cannot
    // read half of it.
    script << "#!/bin/sh\n{ echo \"$#\"; printf '%s\\n' \"$@\"; } > '" << out.string() << ".tmp'\nmv '"
           << out.string() << ".tmp' '" << out.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  // A shell would run the part after the semicolon and create "pwned". The count of 1 and the
  // absence of that file show that none took part.
  const std::string url = "https://example.com/x; touch " + (dir / "pwned").string() + " \"q\"";
  setLinkSpawner(spawnDetached);
  EXPECT_TRUE(openLink(url));
  setLinkSpawner(nullptr);
  ::setenv("PATH", oldPath.c_str(), 1);

  // The opener runs as its own process and may finish after openLink returns, so its output is
  // awaited for up to five seconds.
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!fs::exists(out) && std::chrono::steady_clock::now() < limit) {
    Loop::instance().runOnce();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  // A program that cannot be found must show in the return value, although the process is
  // detached.
  EXPECT_FALSE(spawnDetached({"qf-no-such-program-anywhere"}));
  fs::remove_all(dir);
}

} // namespace
