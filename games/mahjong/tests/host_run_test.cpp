// qfhost hosting the mahjong module from its packaged descriptor, headless
// on the manual clock: the handshake, the first level played to its end by
// clicks on pairs read from a dump of the board, a pause and resume by the
// host, the run saved and continued after a restart, game over; and the
// game started from the picker and quit back to it.
#include "board.hpp"
#include "studio_host_run.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

const std::string GAME = "com.quillfern.kelvaris";
// The prefix for a fresh run. The scripts that continue a saved run spell these steps out instead,
// because their click on bt_continues has to come between the Play click and the last advance.
const std::string START = "advance 5000\nclick **/d_Play\nadvance 100\n";

// One card read from a dump. The name is kept as written because the click commands address the
// card by it, and kind stays 0 until the line of its face is read.
struct DumpedTile {
  int layer, row, column, kind;
  std::string name;
};

// The tiles of a dump: "card_L_R_C" with its face's child "kindK".
std::vector<DumpedTile> tilesOf(const std::string& dump) {
  std::vector<DumpedTile> tiles;
  // The outer group opens first, so m[1] is the whole name and m[2] to m[4] are the numbers:
  // "card_1_4_6" gives layer 1, row 4, column 6.
  std::regex card(R"re(Card "(card_(\d+)_(\d+)_(\d+))")re"), kind(R"re("kind(\d+)")re");
  std::istringstream in(dump);
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_search(line, m, card)) {
      tiles.push_back({std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), 0, m[1]});
    } else if (!tiles.empty() && std::regex_search(line, m, kind)) {
      tiles.back().kind = std::stoi(m[1]);
    }
  }
  return tiles;
}

// Works out freedom from the anchors alone, without the game's own Board. A tile covers two rows
// and two columns, so two tiles overlap when their anchors differ by at most one in both.
bool isFree(const std::vector<DumpedTile>& tiles, const DumpedTile& t) {
  auto at = [&](int layer, int row, int column) {
    for (const auto& o : tiles)
      if (o.layer == layer && o.row == row && o.column == column) return true;
    return false;
  };
  // Any higher layer blocks, not just the next one. For a tile at (0, 4, 4), an anchor at (1, 5,
  // 5) lies on it, while one at (1, 4, 6) only stands beside it.
  for (int layer = t.layer + 1; layer < mahjong::MAX_LAYER; ++layer)
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j)
        if (at(layer, t.row + i, t.column + j)) return false;
  // A neighbour touches the side when its anchor is two columns away and at most one row off. One
  // open side is enough to be free.
  auto side = [&](int c) { return at(t.layer, t.row - 1, c) || at(t.layer, t.row, c) || at(t.layer, t.row + 1, c); };
  return !(side(t.column - 2) && side(t.column + 2));
}

// Pairs that clear the board, found by a depth-first search over free pairs.
bool solve(std::vector<DumpedTile>& tiles, std::vector<std::pair<std::string, std::string>>& moves, int& budget) {
  if (tiles.empty()) return true;
  if (--budget < 0) return false;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (!isFree(tiles, tiles[i])) continue;
    for (std::size_t j = i + 1; j < tiles.size(); ++j) {
      if (tiles[j].kind != tiles[i].kind || !isFree(tiles, tiles[j])) continue;
      DumpedTile a = tiles[i], b = tiles[j];
      // The higher index goes first, since erasing i first would shift j. The copies above are
      // needed because erasing moves the elements.
      tiles.erase(tiles.begin() + std::ptrdiff_t(j));
      tiles.erase(tiles.begin() + std::ptrdiff_t(i));
      moves.push_back({a.name, b.name});
      if (solve(tiles, moves, budget)) return true;
      moves.pop_back();
      // Put back in the reverse order, i before j, so every tile regains its index and both loops
      // can go on.
      tiles.insert(tiles.begin() + std::ptrdiff_t(i), a);
      tiles.insert(tiles.begin() + std::ptrdiff_t(j), b);
    }
  }
  return false;
}

class MahjongHostRun : public studio_tests::StudioHostRun {
protected:
  MahjongHostRun() : StudioHostRun("mahjong-run-") {}
  // The fixed seed makes separate runs deal the same board, which lets moves solved from one run's
  // dump be clicked in another.
  HostRun run(const std::string& script) {
    return runModule(script, appDir() / "descriptors" / "mahjong.xml", {"--seed", "5"});
  }
  // Adds the dump and quit lines itself, so the script passed in must end with a newline and must
  // not quit.
  std::string dump(const std::string& script, const char* name) {
    run(script + "dump " + (folder / name).string() + "\nquit\n");
    return read(name);
  }
};

TEST_F(MahjongHostRun, ALevelPlayedByClicksThenPausedSavedContinuedAfterARestartAndEnded) {
  std::vector<DumpedTile> tiles = tilesOf(dump(START, "board.txt"));
  // Level 1 has 42 + 30 + 18 anchors on its three layers.
  ASSERT_EQ(tiles.size(), 90u) << "level 1";
  std::vector<std::pair<std::string, std::string>> moves;
  int budget = 20000;
  ASSERT_TRUE(solve(tiles, moves, budget));

  std::string play = START;
  for (const auto& [a, b] : moves) play += "click **/" + a + "\nclick **/" + b + "\nadvance 40\n";
  std::string file = (folder / "level-up.txt").string();
  // The 600 ms carry the run past the delay before the level's end, so the dump is taken with the
  // panel up and before its button is clicked.
  HostRun first = run(play + "advance 600\ndump " + file + "\nclick **/bt_levelup\nadvance 100\n"
                      "deactivate\nadvance 500\nactivate\nadvance 500\nquit\n");
  std::ifstream in(file);
  std::stringstream levelUp;
  levelUp << in.rdbuf();
  EXPECT_NE(lineOf(levelUp.str(), "\"mc_LevelUp\"").find("visible=1"), std::string::npos);
  // The 90 tiles make 45 pairs at 250 points each, and the bonus adds 500: 11750 in all.
  EXPECT_EQ(lineOf(levelUp.str(), "\"txt_score\"").find("text=\"" + std::to_string(45 * 250 + 500) + "\""),
            std::string::npos)
      << "the bonus shows from the next level on";
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"module", "ready mahjong.qfm"},
      {"call", "reportGameState [\"main_menu\"] -> null"},
      {"game>host", "qfGameReady " + GAME + " []"},
      {"call", "reportGameState [\"playing\"] -> null"},
      {"sound", "play SClick start=0 loops=0 volume=1"},
      {"call", "reportGameState [\"level_end\"] -> null"},
      {"call", "reportGameState [\"level_select\"] -> null"},
      {"call", "reportGameState [\"playing\"] -> null"},
      {"host>game", "qfwGamePausing [0]"},
      {"host>game", "qfwGameResumed [0]"},
  };
  // Matches the expected lines as a subsequence: other trace lines may lie between them, but each
  // must come after the one before. On a failure, next is the index of the first line not found.
  std::size_t next = 0;
  for (const TraceLine& line : first.trace)
    if (next < expected.size() && line.category == expected[next].first && line.text == expected[next].second) ++next;
  ASSERT_EQ(next, expected.size()) << "missing or out of order: " << expected[std::min(next, expected.size() - 1)].second;

  // A restart: the menu offers the saved run, which continues on level 2.
  std::string game = dump("advance 5000\nclick **/d_Play\nclick **/bt_continues\nadvance 100\n", "continued.txt");
  EXPECT_NE(lineOf(game, "\"txt_level\"").find("text=\"2\""), std::string::npos) << lineOf(game, "\"txt_level\"");
  EXPECT_NE(lineOf(game, "\"txt_score\"").find("text=\"" + std::to_string(45 * 250 + 500) + "\""), std::string::npos);

  HostRun last = run("advance 5000\nclick **/d_Play\nclick **/bt_continues\nadvance 100\nclick **/d_Pause\n"
                     "click **/bt_endGame\nadvance 100\nquit\n");
  EXPECT_TRUE(last.find("call", "reportGameState [\"game_end\"] -> null"));
}

TEST_F(MahjongHostRun, ThePickerStartsTheGameFromItsCardAndItsQuitGoesBack) {
  HostRun r = runHost("advance 1000\nadvance 600\nclick **/btn_showpage_2\nclick **/btn_loadgame_mahjong\nadvance 3100\nadvance 2000\n"
                      "click **/d_Play\nadvance 500\nclick **/d_Quit\nadvance 100\nquit\n",
                      std::nullopt, std::nullopt, {"--storage", (folder / "storage").string()});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::vector<std::string> steps;
  // Only these kinds of line are kept, so the comparison below is exact: a second load or a second
  // "playing" report would fail it as surely as a missing one.
  for (const TraceLine& l : r.trace) {
    bool step = (l.category == "module" && l.text.find("mahjong.qfm") != std::string::npos) ||
                (l.category == "debug" && l.text == "showing picker") ||
                (l.category == "log" && l.text == "hiding picker") ||
                (l.category == "call" && l.text == "reportGameState [\"playing\"] -> null");
    if (step) steps.push_back(l.text);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"hiding picker", "load mahjong.qfm", "ready mahjong.qfm",
                                             "reportGameState [\"playing\"] -> null", "showing picker",
                                             "unload mahjong.qfm mapping gone"}));
}

} // namespace
