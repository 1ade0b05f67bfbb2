// qfhost hosting the falling-blocks module headless on the manual clock,
// every frame checked against a full drawing: the handshake, the menus, a
// new game, a save and its continuation, a high score kept across a
// restart, and the quit from the picker with the music playing.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string GAME = "com.quillfern.halvoryfree";
// From the host's start to the running menu: the module loads at 4000 ms,
// its splash stays two seconds after the ready notice, the menu slides in.
const std::string TO_MENU = "advance 4000\nadvance 2500\nadvance 1000\n";

fs::path descriptor() { return appDir() / "descriptors" / "fallingblocks.xml"; }

std::string read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool shows(const std::string& dump, const std::string& name) { return dump.find("\"" + name + "\"") != std::string::npos; }

// A cell of the board (row, column) as a script point.
std::string cell(int row, int col) { return std::to_string(32 + col * 40 + 20) + "," + std::to_string(80 + row * 40 + 20); }

TEST(FallingBlocksHostRunTest, ANewGameIsSavedFromThePauseMenuAndContinuedFromTheSavedGameMenu) {
  fs::path dir = scratch();
  std::string walk;
  for (int i = 0; i < 6; ++i) walk += "click " + cell(10 - (i * 3) % 11, (i * 7) % 24) + "\nadvance 400\n";
  std::string script = TO_MENU + "click **/item_1\nadvance 3000\n" + walk +
                       "click **/btnPause\nadvance 1000\ndump " + (dir / "paused.txt").string() +
                       "\nclick **/item_7\nadvance 1000\nclick **/item_1\nadvance 1500\ndump " +
                       (dir / "saved.txt").string() + "\nclick **/item_10\nadvance 1500\ndump " +
                       (dir / "loaded.txt").string() + "\nquit\n";
  HostRun run = runHost(script, descriptor(), std::nullopt, {"--seed", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"module", "ready fallingblocks.qfm"},
      {"game>host", "qfGameReady " + GAME + " []"},
      {"sound", "play stream volume=1"},
      {"script", "click **/item_1"},
      {"sound", "play ResourceManager_MP3_FXGRUPO start=0 loops=0 volume=1"},
      {"script", "click **/btnPause"},
      {"script", "click **/item_10"},
  };
  std::size_t next = 0;
  for (const TraceLine& line : run.trace)
    if (next < expected.size() && line.category == expected[next].first && line.text == expected[next].second) ++next;
  ASSERT_EQ(next, expected.size()) << "missing or out of order: " << expected[std::min(next, expected.size() - 1)].second;

  std::string paused = read(dir / "paused.txt"), saved = read(dir / "saved.txt"), loaded = read(dir / "loaded.txt");
  EXPECT_TRUE(shows(paused, "item_6") && shows(paused, "item_7")) << "the pause menu";
  EXPECT_TRUE(shows(saved, "item_10") && shows(saved, "item_11") && shows(saved, "savedGameInfo"))
      << "Start Game finds the saved game";
  EXPECT_TRUE(shows(loaded, "playScreen")) << "Load Game continues it";
  EXPECT_FALSE(shows(loaded, "item_10"));
}

// Level 1 played by a fixed walk of 90 clicks along the bottom rows until its
// clock runs out with its targets met, level 2 left to run out of time: the
// game ends with more points than the first table's last row, the name entry
// asks for a name, which the store keeps and a restart reads again. The game
// ends from inside the play screen's own frame, which must outlive it.
TEST(FallingBlocksHostRunTest, AHighScoreIsEnteredAndKeptAcrossARestart) {
  // Each run empties the scratch folder: the store lives beside it.
  fs::path dir = scratch(), store = dir.string() + "-store";
  fs::remove_all(store);
  std::string game = TO_MENU + "click **/item_1\nadvance 3000\n";
  for (int i = 0; i < 90; ++i) game += "click " + cell(10 - i % 3, (i * 5) % 24) + "\nadvance 400\n";
  game += "advance 150000\nclick **/btnLevelCompletedOk\nadvance 200000\nclick **/btnGameOverOk\nadvance 3000\ndump " +
          (store / "entry.txt").string() + "\n";
  // Keys go by the name character set: "A" 0, "B" 6, "C" 7, "D" 8.
  game += "click **/key_6\nclick **/key_8\nclick **/key_7\nclick **/key_0\nclick **/btnAccept\nadvance 1500\nquit\n";
  const std::vector<std::string> args = {"--storage", store.string(), "--seed", "3"};
  HostRun first = runHost(game, descriptor(), std::nullopt, args);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_TRUE(shows(read(store / "entry.txt"), "btnAccept")) << "the name entry after the game over";
  const fs::path file = store / "stores" / "storage.store";
  ASSERT_NE(read(file).find("BDCA"), std::string::npos) << "the name is stored";

  HostRun second = runHost(TO_MENU + "click **/item_3\nadvance 1500\ndump " + (store / "scores.txt").string() + "\nquit\n",
                           descriptor(), std::nullopt, args);
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_NE(read(store / "scores.txt").find("HighScoresPanel"), std::string::npos) << "the high-score page";
  EXPECT_NE(read(file).find("BDCA"), std::string::npos) << "the restart kept the row";
}

// From the picker's card into the game and out by its Quit item while the
// menu song plays: the stream stops before the module is unloaded, and
// nothing sounds after it.
TEST(FallingBlocksHostRunTest, QuitFromThePickerStopsTheMusicBeforeTheModuleGoes) {
  HostRun run = runHost("advance 1000\nadvance 600\nclick **/btn_showpage_2\nclick **/btn_loadgame_fallingblocks\n"
                        "advance 3100\nadvance 4000\nclick **/item_12\nadvance 100\nadvance 2000\n"
                        "click **/btn_loadgame_fallingblocks\nadvance 3100\nadvance 4000\nquit\n",
                        std::nullopt);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> steps;
  for (const TraceLine& l : run.trace) {
    bool step = (l.category == "module" && l.text.find("fallingblocks.qfm") != std::string::npos) ||
                (l.category == "sound" && l.text.find("stream") != std::string::npos) ||
                (l.category == "debug" && l.text == "showing picker") ||
                (l.category == "game>host" && l.text.rfind("qfRequestQuitGame", 0) == 0);
    if (step) steps.push_back(l.text);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"load fallingblocks.qfm", "ready fallingblocks.qfm", "play stream volume=1",
                                             "qfRequestQuitGame " + GAME + " []", "stop stream", "showing picker",
                                             "unload fallingblocks.qfm mapping gone", "load fallingblocks.qfm",
                                             "ready fallingblocks.qfm", "play stream volume=1"}));
}

} // namespace
