// qfhost hosting the piece puzzle from its packaged descriptor, headless on
// the manual clock: the handshake, a game played by scripted clicks to its
// end, and the way back to the menu, read from the trace.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::string GAME = "com.quillfern.frondelfree";

std::string repeat(const std::string& line, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += line;
  return s;
}

TEST(PiecePuzzleHostRunTest, AGamePlayedByClicksToItsEndAndBackToTheMenu) {
  // The 600 ms after btnStart outlast the slide's half second, so the cell exists when it is
  // clicked. One placement is followed by eleven clicks on rubish with no time passing between
  // them: ten use up the lives and the eleventh ends the game, so btnClose can be clicked after
  // the wait.
  const std::string script = "advance 1000\nadvance 3000\nadvance 100\n"
                             "click **/btnStart\nadvance 600\n"
                             "click **/gr1_btn_2_2\nadvance 200\n" +
                             repeat("click **/rubish\n", 11) +
                             "advance 1100\nclick **/btnClose\nadvance 600\nquit\n";
  HostRun run = runHost(script, appDir() / "descriptors" / "piecepuzzle.xml");
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  const std::vector<std::pair<std::string, std::string>> expected = {
      {"module", "ready piecepuzzle.qfm"},
      {"call", "reportGameState [\"main_menu\"] -> null"},
      {"game>host", "qfShowAd " + GAME + " [130,150]"},
      {"game>host", "qfGameReady " + GAME + " []"},
      {"script", "click **/btnStart"},
      {"game>host", "qfRemoveAd " + GAME + " []"},
      {"call", "reportGameState [\"playing\"] -> null"},
      {"sound", "play menu_music start=0 loops=999 volume=0.3"},
      {"script", "click **/gr1_btn_2_2"},
      {"sound", "play press start=0 loops=0 volume=0.2"},
      {"sound", "play increase start=0 loops=0 volume=0.4"},
      {"call", "showAdvertisement [\"endGame\",\"\"] -> null"},
      {"call", "reportGameState [\"game_end\"] -> null"},
      {"script", "click **/btnClose"},
      {"sound", "stop all"},
      {"call", "reportGameState [\"main_menu\"] -> null"},
      {"game>host", "qfShowAd " + GAME + " [130,150]"},
  };
  std::size_t next = 0;
  // Matches the expected lines as a subsequence: other lines may stand between them, but the order
  // has to hold, and one trace line serves at most one entry. That lets the same banner line stand
  // in the list twice, before and after the game, and leaves next on the first entry not met.
  for (const TraceLine& line : run.trace)
    if (next < expected.size() && line.category == expected[next].first && line.text == expected[next].second) ++next;
  ASSERT_EQ(next, expected.size()) << "missing or out of order: " << expected[std::min(next, expected.size() - 1)].first
                                   << " " << expected[std::min(next, expected.size() - 1)].second;

  // Eleven losses: ten covers, then the end; one game end and one interstitial.
  auto count = [&](const std::string& category, const std::string& text) {
    return std::count_if(run.trace.begin(), run.trace.end(),
                         [&](const TraceLine& l) { return l.category == category && l.text == text; });
  };
  // The exact count also shows that the placement, which plays press, adds none of this sound.
  EXPECT_EQ(count("sound", "play increase start=0 loops=0 volume=0.4"), 11);
  EXPECT_EQ(count("call", "reportGameState [\"game_end\"] -> null"), 1);
  EXPECT_EQ(count("call", "showAdvertisement [\"endGame\",\"\"] -> null"), 1);
  // The banner stays away while the game runs.
  auto started = run.find("call", "reportGameState [\"playing\"] -> null");
  auto ended = run.find("call", "reportGameState [\"game_end\"] -> null");
  ASSERT_TRUE(started && ended);
  for (const TraceLine& line : run.trace) {
    // The start's own time is left out and the end's is included: the ms stamp can't order lines
    // that share the starting time, while a banner at the very end of the game counts against it.
    if (line.ms > started->ms && line.ms <= ended->ms) {
      EXPECT_NE(line.text, "qfShowAd " + GAME + " [130,150]");
    }
  }
}

} // namespace
