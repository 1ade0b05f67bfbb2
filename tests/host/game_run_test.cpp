// qfhost hosting the fixture games headless on the manual clock: the whole
// road from the splash to the unload, read back from the trace.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path gamesApp() { return fs::path(QF_GAMES_APP_DIR); }

// A single-game descriptor named after the module it hosts.
fs::path descriptorFor(const std::string& module, const std::string& settings) {
  fs::path dir = fs::path(::testing::TempDir()) / "game-run-descriptors";
  fs::create_directories(dir);
  fs::path file = dir / (module + ".xml");
  std::ofstream(file) << "<application><id>com.quillfern.fixture</id><description><text lang=\"ctx\">desktop</text>"
                      << settings << "</description></application>";
  return file;
}

// The lines appear in this order among the others.
void expectInOrder(const HostRun& run, const std::vector<TraceLine>& expected) {
  std::size_t next = 0;
  for (const TraceLine& line : run.trace)
    if (next < expected.size() && line.category == expected[next].category && line.text == expected[next].text &&
        (expected[next].ms < 0 || line.ms == expected[next].ms))
      ++next;
  ASSERT_EQ(next, expected.size()) << "missing or out of order: " << expected[std::min(next, expected.size() - 1)].category
                                   << " " << expected[std::min(next, expected.size() - 1)].text;
}

TEST(GameRunTest, FromTheSplashThroughAStateReportToTheQuitAndTheUnload) {
  HostRun run = runHost("advance 1000\nadvance 3000\nclick **/btn_state\nclick **/btn_quit\nadvance 1\n",
                        descriptorFor("game_full", ""), gamesApp());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string game = "com.quillfern.game_full";
  expectInOrder(run, {
      {1000, "debug", "Loading game:game_full.qfm"},
      {1000, "module", "ready qfSplashAnim.dat"},
      {4000, "log", "Load game..."},
      {4000, "game>host", "qfLog " + game + " [\"ready platform=desktop player=Guest quit=true more=true board=false\"]"},
      {4000, "game>host", "qfGameReady " + game + " []"},
      {4000, "host>game", "qfSetPlatform [0]"},
      {4000, "game>host", "qfLog " + game + " [\"got qfwSetPlatform\"]"},
      {4000, "stat", "8"},
      // The road of one state report, all inside the game's call (what each
      // service hears of it is the host tests' to check, with fakes).
      {4000, "script", "click **/btn_state"},
      {4000, "log", "Game state is:game_end"},
      {4000, "debug", "Checking Quicklaunch Manager"},
      {4000, "debug", "Passing the game state to GameServices of:Game Service Manager"},
      {4000, "debug", "End of receive game state."},
      {4000, "call", "reportGameState [\"game_end\"] -> null"},
      {4000, "game>host", "qfLog " + game + " [\"state reported\"]"},
      // Quitting from inside the game's own call.
      {4000, "game>host", "qfRequestQuitGame " + game + " []"},
      {4000, "host>game", "qfwGameQuitting [0]"},
      {4000, "game>host", "qfLog " + game + " [\"got qfwGameQuitting\"]"},
      {4000, "track", "GameQuit"},
      {4000, "fixture", "quit returned, listeners left 0"},
      {4000, "module", "unload game_full.qfm mapping gone"},
      {4000, "app", "exit 0"},
  });
}

TEST(GameRunTest, AnUnusableGameIsShutDownAndTheRunEndsInFailure) {
  struct Case {
    const char* module;
    std::string why;
    bool usable;
  } cases[] = {
      {"game_throws", "Uncaught error in game: the ready listener failed", false},
      {"game_without_api", "[ERROR] game has no host API class:", false},
      {"game_text", "[ERROR] could not load game:cannot load module game_text.qfm", false},
      {"game_never_ready", "The game is not ready yet: host messages are dropped until it calls gameReady.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    // Whether the player quits from the error or the run simply ends, it failed.
    for (const char* ending : {"quit\n", "click **/btnQuit\nadvance 1\n"}) {
      if (c.usable && ending[0] == 'c') continue;
      HostRun run = runHost(std::string("advance 1000\nadvance 10\ndeactivate\nactivate\nadvance 300\nkey back\n") +
                                ending,
                            descriptorFor(c.module, "<text lang=\"spl\">false</text>"), gamesApp());
      EXPECT_EQ(run.exitCode, c.usable ? 0 : 1) << ending << run.errors;
      const char* level = c.usable ? "log" : "error";
      auto why = std::find_if(run.trace.begin(), run.trace.end(),
                              [&](const TraceLine& l) { return l.category == level && l.text.rfind(c.why, 0) == 0; });
      EXPECT_NE(why, run.trace.end()) << level;
      EXPECT_EQ(bool(run.find("debug", "shutting down game")), !c.usable);
      if (!c.usable) {
        EXPECT_FALSE(run.find("host>game", "qfwGameResumed [0]")) << "no game is there to resume";
      }
      if (ending[0] == 'c') {
        EXPECT_TRUE(run.find("track", "GameQuit"));
      }
    }
  }
}

} // namespace
