// qfhost hosting the fixture games headless on the manual clock: the whole
// road from the splash to the unload, read back from the trace.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path gamesApp() { return fs::path(QF_GAMES_APP_DIR); }

// A single-game descriptor named after the module it hosts, for the store context `ctx`.
fs::path descriptorFor(const std::string& module, const std::string& settings, const std::string& ctx = "desktop") {
  // One folder per test and process: ctest runs the tests side by side, and
  // so may other build trees; two writing one file would read each other's
  // (or an empty) descriptor.
  fs::path dir = fs::path(::testing::TempDir()) /
                 ("game-run-descriptors-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / (module + ".xml");
  std::ofstream(file) << "<application><id>com.quillfern.fixture</id><description><text lang=\"ctx\">" << ctx << "</text>"
                      << settings << "</description></application>";
  return file;
}

constexpr const char* WITHOUT_SPLASH = "<text lang=\"spl\">false</text>";
// The start-up (1000 ms) and the load of the game, which needs no splash.
constexpr const char* TO_THE_GAME = "advance 1000\nadvance 10\n";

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
                            descriptorFor(c.module, WITHOUT_SPLASH), gamesApp());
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

TEST(GameRunTest, PausingAndResumingAlternateAndNoResumeReachesAGameInTheBackground) {
  // Back in the background 249 ms and 100 ms after an activation, before the
  // resume went out; then two activations that stay.
  HostRun run = runHost(std::string(TO_THE_GAME) +
                            "deactivate\nactivate\nadvance 249\ndeactivate\nadvance 1000\nactivate\nadvance 250\n"
                            "deactivate\nactivate\nadvance 100\ndeactivate\nactivate\nadvance 250\nquit\n",
                        descriptorFor("game_full", WITHOUT_SPLASH), gamesApp());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> heard;
  bool background = false;
  for (const TraceLine& l : run.trace) {
    if (l.category == "script" && (l.text == "deactivate" || l.text == "activate")) background = l.text == "deactivate";
    if (l.category != "host>game" || (l.text != "qfwGamePausing [0]" && l.text != "qfwGameResumed [0]")) continue;
    heard.push_back(std::to_string(l.ms) + " " + l.text);
    if (l.text == "qfwGameResumed [0]") {
      EXPECT_FALSE(background) << "resumed in the background at " << l.ms;
    }
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"1010 qfwGamePausing [0]", "2509 qfwGameResumed [0]",
                                             "2509 qfwGamePausing [0]", "2859 qfwGameResumed [0]"}));
}

TEST(GameRunTest, ADefaultStoreLinkTakesTheReferrerOnlyWhereItHasAQuery) {
  struct Case {
    const char* ctx;
    std::string link;
  } cases[] = {
      {"googleplay",
       "https://play.google.com/store/apps/details?id=air.com.other.game&referrer=utm_source%3Dcom.quillfern.fixture"},
      {"samsung", "samsungapps://ProductDetail/air.com.other.game"},
      {"synapsy", "https://downloads.synapsy.example/zpkmobile/apk/air.com.other.game"},
  };
  for (const Case& c : cases) {
    HostRun run = runHost(std::string(TO_THE_GAME) + "click **/btn_store\nquit\n",
                          descriptorFor("game_full", WITHOUT_SPLASH, c.ctx), gamesApp());
    ASSERT_EQ(run.exitCode, 0) << c.ctx << ": " << run.errors;
    EXPECT_EQ(run.texts("link"), std::vector<std::string>{c.link}) << c.ctx;
  }
}

TEST(GameRunTest, TextWithLineBreaksAndControlBytesStaysOnItsTraceLine) {
  HostRun run = runHost(std::string(TO_THE_GAME) + "click **/btn_lines\nquit\n", descriptorFor("game_full", WITHOUT_SPLASH),
                        gamesApp());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // A raw line break would start a line without a time and a category.
  for (const TraceLine& l : run.trace) EXPECT_FALSE(l.category.empty()) << "a line of its own: " << l.text;
  EXPECT_TRUE(run.find("log", R"(API log:two\nlines\r\tand a bell \x07)"));
  EXPECT_TRUE(run.find("debug", R"(Log From API:two\nlines\r\tand a bell \x07)"));
  EXPECT_TRUE(run.find("game>host", R"(qfLog com.quillfern.game_full ["two\\nlines\\r\\tand a bell \x07"])"));
}

// The on-screen debug text of a dump, its escapes read back.
std::string debugTextOf(const fs::path& dump) {
  std::ifstream in(dump);
  const std::string marker = "TextField \"textDebug\"";
  for (std::string line; std::getline(in, line);) {
    if (line.find(marker) == std::string::npos) continue;
    std::size_t at = line.find(" text=\"", line.find(marker)) + 7;
    std::string text;
    for (std::size_t i = at; i + 1 < line.size(); ++i) {
      if (line[i] != '\\') {
        text += line[i];
        continue;
      }
      switch (line[++i]) {
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      case 't': text += '\t'; break;
      case 'x':
        text += char(std::stoi(line.substr(i + 1, 2), nullptr, 16));
        i += 2;
        break;
      default: text += line[i];
      }
    }
    return text;
  }
  return "";
}

TEST(GameRunTest, TheOnScreenDebugTextKeepsItsLatestTwentyThousandCharacters) {
  fs::path dump = fs::path(::testing::TempDir()) / "game-run-debug-text.txt";
  fs::remove(dump);
  std::string script = TO_THE_GAME;
  // Each tap adds a debug line of over 1,000 characters; 25 of them outgrow the field.
  for (int i = 0; i < 25; ++i) script += "click **/btn_long\n";
  script += "click **/btn_lines\n";
  script += "dump " + dump.string() + "\nquit\n";
  HostRun run = runHost(script, descriptorFor("game_full", std::string(WITHOUT_SPLASH) + "<text lang=\"dbg\">true</text>"),
                        gamesApp());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::string text = debugTextOf(dump);
  EXPECT_EQ(text.size(), 20000u) << "all ASCII: one byte a character";
  EXPECT_TRUE(text.ends_with("Log From API:two\nlines\r\tand a bell \a\n")) << text.substr(text.size() - 80);
  EXPECT_EQ(text.find("Screen size:"), std::string::npos) << "the first lines are gone";
}

} // namespace

// The frame check is on in every scripted run; a game that changes what it
// draws without saying so ends the run with the place that went stale.
TEST(GameRunTest, TheFrameCheckEndsARunWhoseGameChangedItsPictureUnseen) {
  HostRun run = runHost(std::string(TO_THE_GAME) + "advance 100\nclick **/btn_silent\nadvance 100\nquit\n",
                        descriptorFor("game_full", WITHOUT_SPLASH), gamesApp());
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.errors.find("differs from a full drawing at 960,540 40x40"), std::string::npos) << run.errors;
}
