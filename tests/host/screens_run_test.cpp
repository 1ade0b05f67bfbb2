// Each game and the picker played through their screens (menus, play,
// losses, pauses, a minimised and restored window, other sizes, the game's
// end) headless on the manual clock, every frame drawn as a window draws it
// and compared with a full drawing of the stage.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

TEST(ScreensRunTest, EveryGameThroughItsScreensShowsWhatAFullDrawingShows) {
  // The studio demo ships no descriptor in the application folder: its build writes one beside it.
  const std::vector<std::pair<std::string, fs::path>> games{
      {"wordgame", appDir() / "descriptors" / "wordgame.xml"},
      {"piecepuzzle", appDir() / "descriptors" / "piecepuzzle.xml"},
      {"bubble", appDir() / "descriptors" / "bubble.xml"},
      {"slidematch", appDir() / "descriptors" / "slidematch.xml"},
      {"picker", appDir() / "descriptors" / "picker.xml"},
      {"mahjong", appDir() / "descriptors" / "mahjong.xml"},
      {"tripeaks", appDir() / "descriptors" / "tripeaks.xml"},
      {"studiodemo", QF_STUDIO_DEMO_DESCRIPTOR}};
  for (const auto& [game, descriptor] : games) {
    SCOPED_TRACE(game);
    std::ifstream in(fs::path(QF_SCREEN_SCRIPTS) / (game + ".txt"));
    std::stringstream script;
    script << in.rdbuf();
    ASSERT_FALSE(script.str().empty());
    HostRun run = runHost(script.str(), descriptor, std::nullopt, {"--seed", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(run.texts("error").empty()) << run.errors;
    EXPECT_GT(run.trace.size(), 50u);
  }
}
