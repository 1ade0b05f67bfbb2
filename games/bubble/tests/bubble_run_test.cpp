// The bubble shooter hosted by the real qfhost, headless on the manual
// clock: the handshake, a classic game left alone until it ends, a game with
// shots, the score page and the pause, read back from the trace and dumps;
// and the module built on a library that lacks a part its code binds.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

fs::path descriptor() { return appDir() / "descriptors" / "bubble.xml"; }

// Start-up, splash, and the first frame of the title.
constexpr const char* TO_TITLE = "advance 4100\n";
constexpr const char* TO_PLAY = "advance 4100\nclick **/btnStart\nclick **/ContinueToGameButton\nadvance 1100\n";

// The calls and messages between the game and the host, in order.
std::vector<std::string> traffic(const HostRun& run) {
  std::vector<std::string> out;
  for (const TraceLine& l : run.trace)
    if (l.category == "call" || l.category == "game>host" || l.category == "host>game")
      out.push_back(l.category + " " + l.text);
  return out;
}

// Whether `expected` appear in `lines` in this order (others may come between).
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  std::size_t next = 0;
  for (const std::string& l : lines)
    if (next < expected.size() && l.rfind(expected[next], 0) == 0) ++next;
  return next == expected.size();
}

std::string read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text of the first text field of that name in a dump.
std::string textOf(const std::string& dump, const std::string& name) {
  std::smatch m;
  std::regex field("TextField \"" + name + "\"[^\\n]*text=\"([^\"]*)\"");
  return std::regex_search(dump, m, field) ? m[1].str() : "(none)";
}

fs::path outDir() {
  fs::path dir = fs::path(testing::TempDir()) /
                 ("bubble-run-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(BubbleRunTest, TheHandshakeThenTheTitleWithItsBanner) {
  fs::path out = outDir();
  HostRun run = runHost(std::string(TO_TITLE) + "shot " + (out / "title.png").string() + "\nquit\n", descriptor());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::string id = "com.quillfern.zibbetfree";
  EXPECT_TRUE(inOrder(traffic(run), {"call showAdvertisement [\"gameLoad\",\"\"]", "game>host qfGameReady " + id,
                                      "call reportGameState [\"main_menu\"]", "game>host qfShowAd " + id + " [188,192]"}))
      << ::testing::PrintToString(traffic(run));
  EXPECT_GT(fs::file_size(out / "title.png"), 20000u) << "a drawn title page";
}

TEST(BubbleRunTest, ClassicLevelOneLeftAloneEndsAfterItsFallAndOpensTheScorePage) {
  fs::path out = outDir();
  HostRun run = runHost(std::string(TO_PLAY) + "advance 68000\nshot " + (out / "fall.png").string() + "\ndump " +
                            (out / "fall.txt").string() + "\nadvance 3000\nshot " + (out / "score.png").string() + "\ndump " +
                            (out / "score.txt").string() + "\nclick **/btnMenu\nadvance 100\nquit\n",
                        descriptor());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> t = traffic(run);
  EXPECT_TRUE(inOrder(t, {"game>host qfRemoveAd", "call reportGameState [\"playing\"]", "call reportGameState [\"game_end\"]",
                          "call showAdvertisement [\"gameOver\",\"\"]", "call reportGameState [\"main_menu\"]",
                          "game>host qfShowAd"}))
      << ::testing::PrintToString(t);
  const TraceLine* end = run.find("call", "reportGameState [\"game_end\"] -> null");
  ASSERT_TRUE(end);
  // 4100 to the title, 1000 of level message, then about 67 s of descent.
  EXPECT_GT(end->ms, 4100 + 1000 + 67000);
  EXPECT_LT(end->ms, 4100 + 1000 + 68500);
  // The field falls over a launcher with nothing left to shoot: it is gone.
  EXPECT_TRUE(std::regex_search(read(out / "fall.txt"), std::regex("Sprite \"arrow\" [^\\n]*visible=0")));
  std::string dump = read(out / "score.txt");
  EXPECT_EQ(textOf(dump, "mcScoreText"), "0");
  EXPECT_EQ(textOf(dump, "InputText"), "Press Here To Enter Name");
}

TEST(BubbleRunTest, ShotsByPointerPressAndReleasePopAGroupAndTheScoreEntersTheTable) {
  fs::path out = outDir();
  std::string script = TO_PLAY;
  for (int x : {563, 400, 700, 563, 480, 650})
    script += "move " + std::to_string(x) + ",100\ndown " + std::to_string(x) + ",100\nup " + std::to_string(x) +
              ",100\nadvance 800\n";
  script += "shot " + (out / "play.png").string() + "\ndump " + (out / "play.txt").string() + "\n";
  script += "advance 70000\nclick **/InputText\ntype Ann\nclick **/btnSubmit\nadvance 100\ndump " +
            (out / "table.txt").string() + "\nshot " + (out / "table.png").string() + "\nquit\n";
  HostRun run = runHost(script, descriptor(), std::nullopt, {"--seed", "23"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::string play = read(out / "play.txt");
  long long score = std::stoll(textOf(play, "scoreText"));
  EXPECT_GE(score, 100) << "at least one group of three burst";
  EXPECT_NE(play.find("Sprite \"Ball"), std::string::npos);

  std::string table = read(out / "table.txt");
  std::string names = textOf(table, "txtName"), scores = textOf(table, "txtScore");
  EXPECT_NE(names.find("Corvallen"), std::string::npos) << "the seeded table is shown";
  // The score enters the table only when it beats the seeded 200.
  EXPECT_EQ(names.find("Ann") != std::string::npos, score > 200) << names;
}

TEST(BubbleRunTest, DeactivatingPausesBehindTheCoverAndTheFieldHoldsStillUntilItIsTapped) {
  fs::path out = outDir();
  HostRun run = runHost(std::string(TO_PLAY) + "advance 2000\ndeactivate\nactivate\nadvance 500\ndump " +
                            (out / "a.txt").string() + "\nadvance 5000\ndump " + (out / "b.txt").string() + "\nshot " +
                            (out / "paused.png").string() + "\nclick **/PausedClip\nadvance 1000\ndump " +
                            (out / "c.txt").string() + "\nquit\n",
                        descriptor());
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.find("log", "API log:placing pause clip on screen"));
  auto ceiling = [](const std::string& dump) {
    std::smatch m;
    std::regex weight("Sprite \"weight\" [0-9.-]+,([0-9.-]+),");
    return std::regex_search(dump, m, weight) ? std::stod(m[1].str()) : 0.0;
  };
  std::string a = read(out / "a.txt"), b = read(out / "b.txt"), c = read(out / "c.txt");
  EXPECT_NE(b.find("\"PausedClip\""), std::string::npos);
  EXPECT_EQ(ceiling(a), ceiling(b)) << "no descent while paused";
  EXPECT_EQ(c.find("\"PausedClip\""), std::string::npos);
  EXPECT_GT(ceiling(c), ceiling(b)) << "the descent goes on after the tap";
}

TEST(BubbleRunTest, AScreenWhoseArtLacksANamedPartFailsNamingIt) {
  fs::path out = outDir();
  std::ofstream(out / "bubble_faulty.xml")
      << "<application><id>com.quillfern.bubble</id><description><text lang=\"ctx\">desktop</text>"
         "<text lang=\"spl\">false</text></description></application>";
  HostRun run = runHost(std::string(TO_TITLE) + "quit\n", out / "bubble_faulty.xml", fs::path(QF_FIXTURE_APP_DIR));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The module's uncaught error, as the host reports it.
  EXPECT_TRUE(run.find("module", "error bubble_faulty.qfm Title \"Title\" has no child \"btnStart\" of the class its "
                                 "code binds"))
      << ::testing::PrintToString(run.texts("module"));
  EXPECT_FALSE(run.find("call", "reportGameState [\"main_menu\"] -> null")) << "no title without its start button";
}

} // namespace
