// qfhost hosting the slide-match game headless on the manual clock with a
// fixed seed: the handshake, moves made by scripted drags, the host's pause,
// a saved game continued, game over with its interstitial, and the game
// started from the picker and left for it again; read from the trace and
// from dumps of the display tree.
#include "host_run.hpp"

#include "qf/files.hpp"
#include "qf/local_store.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string GAME = "com.quillfern.tansywells";
// The board's top left corner on the stage, and the middle of a cell.
constexpr int BOARD_X = 276, BOARD_Y = 64, PITCH = 59;
std::string cell(int col, int row) {
  return std::to_string(BOARD_X + PITCH * col + 29) + "," + std::to_string(BOARD_Y + PITCH * row + 29);
}
// With seed 3 the first board turns column 0 two cells down into a group of three.
// The first move goes down, so the column is dragged.
const std::string MOVE = "down " + cell(0, 0) + "\nmove 305,110\nmove 305,152\nmove " + cell(0, 2) + "\nup " + cell(0, 2) + "\n";

class SlideMatchRun : public ::testing::Test {
protected:
  // Not scratch(): each run wipes that folder, and the runs of a test share their storage.
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) /
             ("slidematch-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    storage = folder / "storage";
  }
  void TearDown() override { fs::remove_all(folder); }
  HostRun run(const std::string& script, const std::optional<fs::path>& descriptor = appDir() / "descriptors" / "slidematch.xml") {
    HostRun r = runHost(script, descriptor, std::nullopt, {"--seed", "3", "--storage", storage.string()});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(r.texts("error").empty()) << r.texts("error").front();
    return r;
  }
  std::string dump(const char* name) { return "dump " + (folder / name).string() + "\n"; }
  // The dump's text of the object of that name, or "?" when it is missing.
  std::string field(const char* dumpName, const std::string& object, const std::string& attribute = "text") {
    std::ifstream in(folder / dumpName);
    std::stringstream s;
    s << in.rdbuf();
    std::string all = s.str();
    auto at = all.find('"' + object + '"');
    if (at == std::string::npos) return "?";
    std::string line = all.substr(at, all.find('\n', at) - at);
    auto value = line.find(attribute + "=");
    if (value == std::string::npos) return "?";
    value += attribute.size() + 1;
    if (line[value] == '"') return line.substr(value + 1, line.find('"', value + 1) - value - 1);
    return line.substr(value, line.find(' ', value) - value);
  }
  // The trace holds these lines in this order, others between them.
  static void expectInOrder(const HostRun& r, const std::vector<std::pair<std::string, std::string>>& expected) {
    std::size_t next = 0;
    for (const TraceLine& line : r.trace)
      if (next < expected.size() && line.category == expected[next].first && line.text.rfind(expected[next].second, 0) == 0)
        ++next;
    ASSERT_EQ(next, expected.size()) << "missing or out of order: " << expected[std::min(next, expected.size() - 1)].second;
  }

  fs::path folder, storage;
};

TEST_F(SlideMatchRun, AMoveByDragScoresAndTheClockRunningOutEndsTheGameWithAnInterstitial) {
  HostRun r = run("advance 5000\nclick **/d_Play\nadvance 1000\n" + MOVE + "advance 2000\n" + dump("played.txt") +
                  "advance 150000\n" + dump("over.txt") + "quit\n");
  expectInOrder(r, {{"module", "ready slidematch.qfm"},
                    {"game>host", "qfShowAd " + GAME + " [37,48]"},
                    {"sound", "play SMenu"},
                    {"game>host", "qfGameReady " + GAME + " []"},
                    {"script", "click **/d_Play"},
                    {"sound", "play Game"},
                    {"game>host", "qfRemoveAd " + GAME + " []"},
                    {"script", "up "},
                    {"sound", "play Remove"},
                    {"call", "showAdvertisement [\"\",\"\"] -> null"},
                    {"game>host", "qfShowAd " + GAME + " [37,48]"}});
  EXPECT_EQ(r.count("call", "showAdvertisement [\"\",\"\"] -> null"), 1u);
  for (const std::string& call : r.texts("call")) EXPECT_EQ(call.find("reportGameState"), std::string::npos) << call;
  std::string score = field("played.txt", "txt_score");
  EXPECT_NE(score, "0");
  EXPECT_EQ(field("played.txt", "mc_6", "text"), "?") << "the goal clip holds its count in its own text";
  EXPECT_EQ(field("over.txt", "d_Score"), score) << "the game-over screen shows the final score";
  EXPECT_EQ(field("over.txt", "Main"), "?") << "the game screen is gone";
}

TEST_F(SlideMatchRun, TheHostsPauseShowsThePausePanelUntilItResumesTheGame) {
  HostRun r = run("advance 5000\nclick **/d_Play\nadvance 1000\n" + dump("playing.txt") + "deactivate\nadvance 1000\n" +
                  dump("paused.txt") + "activate\nadvance 500\n" + dump("resumed.txt") + "quit\n");
  EXPECT_EQ(field("playing.txt", "mc_pause", "visible"), "0");
  EXPECT_EQ(field("paused.txt", "mc_pause", "visible"), "1");
  EXPECT_EQ(field("paused.txt", "txt_time"), field("playing.txt", "txt_time")) << "the clock stood still";
  EXPECT_EQ(field("resumed.txt", "mc_pause", "visible"), "0");
  expectInOrder(r, {{"script", "deactivate"}, {"sound", "stop all"}, {"script", "activate"}, {"sound", "play Game"}});
}

TEST_F(SlideMatchRun, ASavedGameIsContinuedAndGameOverClearsIt) {
  qf::Files::setStorageFolder(storage);
  auto store = qf::LocalStore::get("Tansywell", "/");
  store->set("guan", qf::Value(7.0));
  store->set("feng", qf::Value(4321.0));
  store->set("time", qf::Value(0.0));
  ASSERT_TRUE(store->flush());

  run("advance 5000\nclick **/d_Play\nadvance 100\n" + dump("menu.txt") + "click **/bt_continues\nadvance 100\n" +
      dump("continued.txt") + "advance 151000\nquit\n");
  EXPECT_EQ(field("menu.txt", "mc_play", "visible"), "1") << "the dialog offers the saved game";
  EXPECT_EQ(field("continued.txt", "txt_level"), "7");
  EXPECT_EQ(field("continued.txt", "txt_score"), "4321");
  EXPECT_EQ(field("continued.txt", "mc_7"), "?");

  run("advance 5000\nclick **/d_Play\nadvance 100\n" + dump("next.txt") + "quit\n");
  EXPECT_EQ(field("next.txt", "txt_level"), "1") << "no saved game: Play starts a new run at once";
  EXPECT_EQ(field("next.txt", "txt_score"), "0");
}

// The picker build: the game started from its card, and its quit button back to the picker.
TEST_F(SlideMatchRun, ThePickerStartsTheGameAndItsQuitButtonTakesThePlayerBack) {
  HostRun r = run("advance 1000\nadvance 600\nclick **/btn_showpage_2\nclick **/btn_loadgame_slidematch\nadvance 3100\n"
                  "advance 2000\nclick **/d_Play\nadvance 500\nclick **/bt_Quit\nadvance 100\nquit\n",
                  std::nullopt);
  expectInOrder(r, {{"log", "hiding picker"},
                    {"module", "load slidematch.qfm"},
                    {"module", "ready slidematch.qfm"},
                    {"host>game", "qfSetPlatform [0]"},
                    {"script", "click **/bt_Quit"},
                    {"sound", "stop all"},
                    {"game>host", "qfRequestQuitGame " + GAME + " []"},
                    {"debug", "showing picker"},
                    {"module", "unload slidematch.qfm mapping gone"}});
}

} // namespace
