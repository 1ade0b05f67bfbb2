// qfhost hosting the word game with quick launch, the shipped quick-launch
// overlay and a simulated lock-screen launcher: the main menu starts the
// prompt, shows the settings button and, through its location, the overlay,
// whose tap opens the launcher's settings; a game takes both away.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(QuickLaunchRunTest, TheMainMenuBringsTheButtonAndTheOverlayWhoseTapOpensTheLaunchersSettings) {
  fs::path dir = fs::path(::testing::TempDir()) / ("quick-launch-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "launcher.json")
      << R"({"com.zpk.extensions.quicklaunch": {"start": {}, "showOptIn": {}, "showSettings": {}}})";
  // The menu shows at 4034 ms; the overlay stands at the top right, left of the button.
  std::string script = "advance 6000\ndump " + (dir / "menu.txt").string() +
                       "\nclick 700,60\nadvance 100\nclick **/btnNewGame\nadvance 3000\ndump " +
                       (dir / "game.txt").string() + "\nquit\n";
  HostRun run = runHost(script, fs::path(QF_HOST_TEST_DESCRIPTORS) / "quicklaunch" / "wordgame.xml", std::nullopt,
                        {"--extensions", (dir / "launcher.json").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  std::vector<std::string> launcher;
  for (const std::string& line : run.texts("native"))
    if (line.starts_with("com.zpk.extensions.quicklaunch.")) launcher.push_back(line);
  EXPECT_EQ(launcher, (std::vector<std::string>{"com.zpk.extensions.quicklaunch.start() -> null",
                                                "com.zpk.extensions.quicklaunch.showOptIn() -> null",
                                                "com.zpk.extensions.quicklaunch.showSettings() -> null"}));
  EXPECT_TRUE(run.find("overlay", "show quickLaunch at showQuickLaunchSettingsOverlay with menu root"));
  EXPECT_TRUE(run.find("overlay", "action showQuickLaunchSettings"));
  EXPECT_TRUE(run.find("overlay", "hide quickLaunch"));
  EXPECT_NE(readFile(dir / "menu.txt").find("quickLaunchSettingsButton"), std::string::npos);
  EXPECT_EQ(readFile(dir / "game.txt").find("quickLaunchSettingsButton"), std::string::npos);
  fs::remove_all(dir);
}

} // namespace
