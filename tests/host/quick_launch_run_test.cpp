// qfhost hosting the word game with quick launch, the shipped quick-launch
// overlay and a simulated lock-screen launcher, as the launcher sees it: it
// is started once, prompted at the main menu and opened by the overlay's
// tap; the settings button stands on the main menu and goes with a game.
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

TEST(QuickLaunchRunTest, TheLauncherIsStartedPromptedAndOpenedAndItsButtonStandsOnTheMainMenuOnly) {
  fs::path dir = fs::path(::testing::TempDir()) / ("quick-launch-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path folder = fs::path(QF_HOST_TEST_DESCRIPTORS) / "quicklaunch";
  // The menu shows at 4034 ms; the overlay's tap area stands at the top right, left of the button.
  std::string script = "advance 6000\ndump " + (dir / "menu.txt").string() +
                       "\nclick 700,100\nadvance 100\nclick **/btnNewGame\nadvance 3000\ndump " +
                       (dir / "game.txt").string() + "\nquit\n";
  HostRun run = runHost(script, folder / "wordgame.xml", std::nullopt,
                        {"--extensions", (folder / "launcher.json").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  std::vector<std::string> launcher;
  for (const std::string& line : run.texts("native"))
    if (line.starts_with("com.zpk.extensions.quicklaunch.")) launcher.push_back(line);
  EXPECT_EQ(launcher, (std::vector<std::string>{"com.zpk.extensions.quicklaunch.start() -> null",
                                                "com.zpk.extensions.quicklaunch.showOptIn() -> null",
                                                "com.zpk.extensions.quicklaunch.showSettings() -> null"}));
  EXPECT_TRUE(run.find("overlay", "action showQuickLaunchSettings"));
  EXPECT_NE(readFile(dir / "menu.txt").find("quickLaunchSettingsButton"), std::string::npos);
  EXPECT_EQ(readFile(dir / "game.txt").find("quickLaunchSettingsButton"), std::string::npos);
  fs::remove_all(dir);
}

} // namespace
