// qfhost hosting the word game with the three shipped overlay bundles and
// its device store on a fake server: the notification overlay shows at the
// main menu with the menu its variable chooses, a tap flips the variable
// (which the store's next flush sends), and its close button keeps it away
// for the rest of the run while the other overlays come and go.
#include "device_store_answers.hpp"
#include "fake_maker_server.hpp"
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reaches the main menu (the start-up, the splash, the menu at 4034 ms),
// taps the notification overlay's box, closes it, then plays a game to its
// end, a location both notification overlays list. The hidden-object
// overlay's entry centres it, clear of the game's New Game button.
const char* SCRIPT = R"(advance 6000
click 800,100
advance 100
click 1000,24
advance 100
click **/btnNewGame
advance 120000
quit
)";

std::vector<std::string> overlayLines(const HostRun& run) {
  std::vector<std::string> out;
  for (const std::string& line : run.texts("overlay"))
    if (line.starts_with("show ") || line.starts_with("hide ") || line.starts_with("action ") ||
        line.starts_with("load ") || line.starts_with("menu "))
      out.push_back(line);
  return out;
}

std::vector<std::string> sentBodies(const qf::fake::FakeMakerServer& server) {
  std::vector<std::string> out;
  for (const auto& request : server.requests("/"))
    if (request.method == "POST") out.push_back(request.body);
  return out;
}

TEST(OverlayRunTest, TheNotificationOverlayFollowsItsStoredVariableFlipsItAndStaysClosedOnceClosed) {
  qf::fake::FakeMakerServer server;
  qf::fake::installDeviceStoreAnswers(server);
  fs::path storage = fs::path(::testing::TempDir()) / ("overlay-run-storage-" + std::to_string(::getpid()));
  fs::remove_all(storage);
  std::vector<std::string> args{"--server", "devicestore=" + server.base(), "--storage", storage.string()};
  fs::path descriptor = fs::path(QF_HOST_TEST_DESCRIPTORS) / "overlays" / "wordgame.xml";

  // First run: the device has never stored the variable, so the "off" menu shows.
  HostRun first = runHost(SCRIPT, descriptor, std::nullopt, args);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_TRUE(server.waitForRequests(2));
  std::vector<std::string> firstLines = overlayLines(first);
  std::vector<std::string> head(firstLines.begin(), firstLines.begin() + std::min<std::size_t>(firstLines.size(), 9));
  EXPECT_EQ(head, (std::vector<std::string>{
                      "load notifyDynamic", "load notifyHiddenObject", "load quickLaunch",
                      "menu notifyDynamic 102", "show notifyDynamic at main_menu with menu 102",
                      "menu notifyHiddenObject 102", "show notifyHiddenObject at main_menu with menu 102",
                      "action showMenunotifyDynamic,101", "menu notifyDynamic 101"}));
  EXPECT_TRUE(first.find("overlay", "action setVar,notify_words,true"));
  auto bodies = sentBodies(server);
  ASSERT_FALSE(bodies.empty());
  EXPECT_NE(bodies.back().find(R"("notify_words":"true")"), std::string::npos) << bodies.back();

  // Second run on the same storage: the stored "true" chooses the "on" menu.
  HostRun second = runHost(SCRIPT, descriptor, std::nullopt, args);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  std::vector<std::string> lines = overlayLines(second);
  auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  EXPECT_LT(at("show notifyDynamic at main_menu with menu 101"), at("action setVar,notify_words,false"));
  EXPECT_LT(at("action setVar,notify_words,false"), at("action closeOverlay,notifyDynamic"));
  EXPECT_LT(at("action closeOverlay,notifyDynamic"), at("hide notifyDynamic"));
  EXPECT_LT(at("hide notifyDynamic"), std::ptrdiff_t(lines.size()));
  // Play hides the other overlay; the game's end shows that one again, never the closed one.
  std::vector<std::string> after(lines.begin() + at("hide notifyDynamic") + 1, lines.end());
  EXPECT_EQ(after, (std::vector<std::string>{"hide notifyHiddenObject", "menu notifyHiddenObject 102",
                                             "show notifyHiddenObject at game_end with menu 102"}));
  EXPECT_TRUE(second.find("debug", "Check overlay with location of:game_end"));
  ASSERT_TRUE(server.waitForRequests(4));
  bodies = sentBodies(server);
  EXPECT_NE(bodies.back().find(R"("notify_words":"false")"), std::string::npos) << bodies.back();
  fs::remove_all(storage);
}

TEST(OverlayRunTest, WithQuickLaunchOnTheMainMenuGivesWayToTheQuickLaunchOverlayWhoseTapOpensTheSettings) {
  fs::path folder = fs::path(QF_HOST_TEST_DESCRIPTORS) / "quicklaunch";
  HostRun run = runHost("advance 6000\nclick 700,100\nadvance 100\nclick **/btnNewGame\nadvance 100\nquit\n",
                        folder / "wordgame.xml", std::nullopt, {"--extensions", (folder / "launcher.json").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> lines = overlayLines(run);
  std::vector<std::string> shown(lines.begin() + std::min<std::ptrdiff_t>(2, std::ptrdiff_t(lines.size())), lines.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"menu notifyDynamic 102", "show notifyDynamic at main_menu with menu 102",
                                             "hide notifyDynamic", "menu quickLaunch root",
                                             "show quickLaunch at showQuickLaunchSettingsOverlay with menu root",
                                             "action showQuickLaunchSettings", "hide quickLaunch"}));
  EXPECT_TRUE(run.find("native", "com.zpk.extensions.quicklaunch.showSettings() -> null"));
}

} // namespace
