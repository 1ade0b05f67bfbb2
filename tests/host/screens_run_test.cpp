// Each game and the picker played through their screens (menus, play,
// losses, pauses, a minimised and restored window, other sizes, the game's
// end) headless on the manual clock, every frame drawn as a window draws it
// and compared with a full drawing of the stage.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TEST(ScreensRunTest, EveryGameThroughItsScreensShowsWhatAFullDrawingShows) {
  for (const char* game : {"wordgame", "piecepuzzle", "bubble", "picker"}) {
    SCOPED_TRACE(game);
    std::ifstream in(fs::path(QF_SCREEN_SCRIPTS) / (std::string(game) + ".txt"));
    std::stringstream script;
    script << in.rdbuf();
    ASSERT_FALSE(script.str().empty());
    HostRun run = runHost(script.str(), appDir() / "descriptors" / (std::string(game) + ".xml"), std::nullopt,
                          {"--seed", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(run.texts("error").empty()) << run.errors;
    EXPECT_GT(run.trace.size(), 50u);
  }
}
