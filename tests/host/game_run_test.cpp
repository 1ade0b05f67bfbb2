// qfhost hosting the fixture games headless on the manual clock: the whole
// road from the splash to the unload, read back from the trace.
#include "host_run.hpp"

#include <gtest/gtest.h>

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

TEST(GameRunTest, AFailingModuleLeavesTheHostRunning) {
  struct Case {
    const char* module;
    std::string why;
  } cases[] = {
      {"game_throws", "Uncaught error in game: the ready listener failed"},
      {"game_never_ready", "The game is not ready yet: host messages are dropped until it calls gameReady."},
      {"game_text", "[ERROR] could not load game:cannot load module game_text.qfm"},
  };
  for (const Case& c : cases) {
    HostRun run = runHost("advance 1000\nadvance 10\ndeactivate\nactivate\nadvance 300\nkey back\nquit\n",
                          descriptorFor(c.module, "<text lang=\"spl\">false</text>"), gamesApp());
    EXPECT_EQ(run.exitCode, 0) << c.module << ": " << run.errors;
    bool said = false;
    for (const TraceLine& l : run.trace) said = said || l.text.rfind(c.why, 0) == 0;
    EXPECT_TRUE(said) << c.module;
    EXPECT_TRUE(run.find("script", "quit")) << c.module << ": the script ran to its end";
  }
}

} // namespace
