// The tri-peaks module hosted by the real qfhost, headless on the manual
// clock with every frame checked: the handshake, a level of the seeded deal
// played to its end by clicks on cards chosen from the dump, the next level
// stored, a pause from the host and its resume, the menu, the saved game
// continued in the next run, the clock run out to the game-over screen, and
// a third run that finds no saved game; and the game started from the
// picker and quit back to it.
#include "studio_host_run.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The cards of seed 1's first level, in the order played (each a card's
// number: "card<n>"), chosen step by step from dumps of this seeded run: an
// open card (none 60 pixels in front of it, half a card to either side)
// whose rank fits the waste's top card, else the joker, else the stock's top.
// A star marks the stock's last card, after which its refill flies in.
const char* const LEVEL_ONE = "20 19 26 29 25 23 22 55 54 21 53 24 52 14 28 51 "
                              "50 49 15 48 16 11 27 12 17 8 47 46 5 10 7 13 "
                              "18 6 45 4 1 44 43 56 42 41 40 62 39 38 9 37 "
                              "36 35 34 57 3 64 33 60 32 31* 61 69 104 103 2 102 "
                              "101 100 59 99 70 68 98 75 97 96 63 95 58 94 71 65 "
                              "76 79 67 93 92 66 73 91 90 89 88 74 78 87 72 86 "
                              "77 ";

std::string levelOneClicks() {
  std::istringstream cards(LEVEL_ONE);
  std::string card, script;
  while (cards >> card) {
    bool last = card.back() == '*';
    if (last) card.pop_back();
    script += "click **/card" + card + "\nadvance " + (last ? "2200" : "300") + "\n";
  }
  return script;
}

class TriPeaksHostRun : public studio_tests::StudioHostRun {
protected:
  TriPeaksHostRun() : StudioHostRun("tripeaks-") {}
  HostRun run(const std::string& script) {
    return runModule(script, appDir() / "descriptors" / "tripeaks.xml", {"--seed", "1"});
  }
  std::string dump(const char* name) const { return "dump " + (folder / name).string() + "\n"; }
  // The dump's line of the object of that name.
  std::string lineOf(const char* file, const std::string& name) const {
    return StudioHostRun::lineOf(read(file), '"' + name + '"');
  }
  static std::vector<std::string> calls(const HostRun& r) { return r.texts("call"); }
};

const std::string START = "advance 1000\nadvance 4000\n";

TEST_F(TriPeaksHostRun, ALevelPlayedByClicksThenPauseMenuContinueAndTheClockRunOut) {
  HostRun first =
      run(START + "click **/d_Play\nadvance 1500\n" + levelOneClicks() + dump("level-end.txt") + "click **/d_Play\n" +
          dump("level-two.txt") + "advance 1500\ndeactivate\nadvance 100\n" + dump("paused.txt") +
          "activate\nadvance 400\n" + dump("resumed.txt") + "click **/bt_pause\nclick **/bt_menu\nadvance 100\nquit\n");
  EXPECT_TRUE(first.find("game>host", "qfGameReady com.quillfern.sundrift []")) << "the handshake";
  EXPECT_EQ(calls(first), (std::vector<std::string>{
                              "reportGameState [\"main_menu\"] -> null", "reportGameState [\"playing\"] -> null",
                              "reportGameState [\"level_end\"] -> null", "reportGameState [\"level_select\"] -> null",
                              "reportGameState [\"main_menu\"] -> null"}));
  EXPECT_NE(lineOf("level-end.txt", "mc_levelup").find("visible=1"), std::string::npos);
  EXPECT_NE(lineOf("level-two.txt", "txt_level").find("text=\"2\""), std::string::npos);
  EXPECT_NE(lineOf("level-two.txt", "txt_time").find("text=\"05:00\""), std::string::npos);
  EXPECT_NE(lineOf("paused.txt", "mc_pause").find("visible=1"), std::string::npos) << "the host's pause";
  EXPECT_NE(lineOf("resumed.txt", "mc_pause").find("visible=0"), std::string::npos) << "the host's resume";
  EXPECT_NE(lineOf("resumed.txt", "txt_time").find("text=\"04:59\""), std::string::npos) << "the clock ran again";
  std::string score = lineOf("level-two.txt", "txt_score");
  score = score.substr(score.find("text=\""));
  EXPECT_NE(score, "text=\"0\"");

  // The next run offers the saved game and continues it at level 2 with its score.
  HostRun second = run(START + "click **/d_Play\n" + dump("dialog.txt") + "click **/bt_continues\nadvance 1500\n" +
                       dump("continued.txt") + "advance 300000\nadvance 3000\n" + dump("over.txt") + "quit\n");
  EXPECT_NE(lineOf("dialog.txt", "mc_play").find("visible=1"), std::string::npos);
  EXPECT_NE(lineOf("continued.txt", "txt_level").find("text=\"2\""), std::string::npos);
  EXPECT_EQ(lineOf("continued.txt", "txt_score").substr(lineOf("continued.txt", "txt_score").find("text=\"")), score);
  EXPECT_TRUE(second.find("call", "reportGameState [\"game_end\"] -> null")) << "time up ends the game";
  std::string finalScore = lineOf("over.txt", "d_Score");
  EXPECT_EQ(finalScore.substr(finalScore.find("text=\"")), score);

  // Game over cleared the save: Play goes straight to a new game.
  run(START + "click **/d_Play\nadvance 1500\n" + dump("new.txt") + "quit\n");
  EXPECT_NE(lineOf("new.txt", "txt_level").find("text=\"1\""), std::string::npos);
  EXPECT_NE(lineOf("new.txt", "txt_score").find("text=\"0\""), std::string::npos);
}

// The picker build: the tri-peaks card starts the module, its quit shows the picker again.
TEST(TriPeaksPickerRun, ThePickerStartsTheGameAndItsQuitTakesThePlayerBack) {
  HostRun run = runHost("advance 1000\nadvance 600\nclick **/btn_showpage_2\nclick **/btn_loadgame_tripeaks\n"
                        "advance 3100\nadvance 2000\nclick **/d_Quit\nadvance 100\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> steps;
  for (const TraceLine& l : run.trace) {
    bool step = (l.category == "module" && l.text.find("tripeaks.qfm") != std::string::npos) ||
                (l.category == "game>host" && l.text.rfind("qfRequestQuitGame", 0) == 0) ||
                (l.category == "debug" && l.text == "showing picker") ||
                (l.category == "log" && l.text == "hiding picker");
    if (step) steps.push_back(l.text);
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"hiding picker", "load tripeaks.qfm", "ready tripeaks.qfm",
                                             "qfRequestQuitGame com.quillfern.sundrift []", "showing picker",
                                             "unload tripeaks.qfm mapping gone"}));
  EXPECT_FALSE(run.find("debug", "coming soon: tripeaks.qfm is not in the application folder"));
}

} // namespace
