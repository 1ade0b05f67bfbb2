// The demo module hosted by the real qfhost, headless on the manual clock:
// a language picked in one run is the language of the next, and a run left
// for the menu is offered again and continues where it stood.
#include "studio_host_run.hpp"

#include <gtest/gtest.h>

namespace {

class StudioDemoRun : public studio_tests::StudioHostRun {
protected:
  StudioDemoRun() : StudioHostRun("studio-demo-") {}
  HostRun run(const std::string& script) { return runModule(script, STUDIO_DEMO_DESCRIPTOR); }
  std::string dumpPath(const char* name) const { return (folder / name).string(); }
};

TEST_F(StudioDemoRun, APickedLanguageHoldsInTheNextRun) {
  HostRun first = run("advance 5000\nmove 60,560\nclick **/box_ru_russian\nmove 900,300\ndump " + dumpPath("first.txt") +
                      "\nquit\n");
  std::string menu = read("first.txt");
  EXPECT_NE(menu.find("text=\"Играть\""), std::string::npos) << menu;
  bool stored = false;
  for (const auto& text : first.texts("store")) stored |= text.rfind("flush pelbrook_", 0) == 0;
  EXPECT_TRUE(stored);

  run("advance 5000\ndump " + dumpPath("second.txt") + "\nquit\n");
  std::string next = read("second.txt");
  EXPECT_NE(next.find("text=\"Играть\""), std::string::npos);
  // The picker's own label (its boxes' labels lie deeper).
  EXPECT_NE(lineOf(next, "4 TextField \"txt\"").find("text=\"RU\""), std::string::npos) << next;
}

TEST_F(StudioDemoRun, ARunLeftForTheMenuIsOfferedAgainAndContinuesWhereItStood) {
  HostRun r = run("advance 5000\nclick **/d_Play\nadvance 1000\nclick **/d_Menu\nadvance 100\nclick **/d_Play\ndump " +
                  dumpPath("menu.txt") + "\nclick **/bt_continues\nadvance 100\ndump " + dumpPath("game.txt") + "\nquit\n");
  EXPECT_NE(lineOf(read("menu.txt"), "\"mc_play\"").find("visible=1"), std::string::npos);
  // A second of play was saved; 100 ms into the continued run the clock
  // shows 14:58, where a new run would show 14:59.
  EXPECT_NE(lineOf(read("game.txt"), "\"txt_time\"").find("text=\"14:58\""), std::string::npos);
  EXPECT_EQ(r.texts("call"), (std::vector<std::string>{"reportGameState [\"main_menu\"] -> null",
                                                       "reportGameState [\"playing\"] -> null",
                                                       "reportGameState [\"main_menu\"] -> null",
                                                       "reportGameState [\"playing\"] -> null"}));
}

} // namespace
