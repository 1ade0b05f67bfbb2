// The demo module hosted by the real qfhost, headless on the manual clock:
// a language picked in one run is the language of the next, and a run left
// for the menu is offered again and continues where it stood.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class StudioDemoRun : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) /
             ("studio-demo-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // One run; every run of a test shares its storage, as runs of one installation do.
  HostRun run(const std::string& script) {
    HostRun r = runHost(script, fs::path(STUDIO_DEMO_DESCRIPTOR), std::nullopt, {"--storage", (folder / "storage").string()});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(r.texts("error").empty());
    return r;
  }
  std::string dumpPath(const char* name) const { return (folder / name).string(); }
  static std::string read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The dump's line of the object of that name.
  static std::string lineOf(const std::string& dump, const std::string& what) {
    auto at = dump.find(what);
    if (at == std::string::npos) return "";
    auto begin = dump.rfind('\n', at) + 1;
    return dump.substr(begin, dump.find('\n', at) - begin);
  }
  fs::path folder;
};

TEST_F(StudioDemoRun, APickedLanguageHoldsInTheNextRun) {
  HostRun first = run("advance 5000\nmove 60,560\nclick **/box_ru_russian\nmove 900,300\ndump " + dumpPath("first.txt") +
                      "\nquit\n");
  std::string menu = read(dumpPath("first.txt"));
  EXPECT_NE(menu.find("text=\"Играть\""), std::string::npos) << menu;
  bool stored = false;
  for (const auto& text : first.texts("store")) stored |= text.rfind("flush pelbrook_", 0) == 0;
  EXPECT_TRUE(stored);

  run("advance 5000\ndump " + dumpPath("second.txt") + "\nquit\n");
  std::string next = read(dumpPath("second.txt"));
  EXPECT_NE(next.find("text=\"Играть\""), std::string::npos);
  // The picker's own label (its boxes' labels lie deeper).
  EXPECT_NE(lineOf(next, "4 TextField \"txt\"").find("text=\"RU\""), std::string::npos) << next;
}

TEST_F(StudioDemoRun, ARunLeftForTheMenuIsOfferedAgainAndContinuesWhereItStood) {
  HostRun r = run("advance 5000\nclick **/d_Play\nadvance 1000\nclick **/d_Menu\nadvance 100\nclick **/d_Play\ndump " +
                  dumpPath("menu.txt") + "\nclick **/bt_continues\nadvance 100\ndump " + dumpPath("game.txt") + "\nquit\n");
  EXPECT_NE(lineOf(read(dumpPath("menu.txt")), "\"mc_play\"").find("visible=1"), std::string::npos);
  // A second of play was saved; 100 ms into the continued run the clock
  // shows 14:58, where a new run would show 14:59.
  EXPECT_NE(lineOf(read(dumpPath("game.txt")), "\"txt_time\"").find("text=\"14:58\""), std::string::npos);
  EXPECT_EQ(r.texts("call"), (std::vector<std::string>{"reportGameState [\"main_menu\"] -> null",
                                                       "reportGameState [\"playing\"] -> null",
                                                       "reportGameState [\"main_menu\"] -> null",
                                                       "reportGameState [\"playing\"] -> null"}));
}

} // namespace
