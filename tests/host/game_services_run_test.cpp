// The word game built for the Android store with all four game-services
// providers, their services and the push service simulated: the game's
// score at its end reaches every provider and the leaderboard service, the
// service's answer reaches the game, a notification's link opens only when
// its scheme may be opened, and no key or app id shows in the trace.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The splash and the menu, a new game, and its 90 seconds run out.
constexpr const char* PLAY_TO_THE_END = "advance 6000\nclick **/btnNewGame\nadvance 100000\nadvance 1000\nquit\n";

std::size_t indexOf(const HostRun& run, const std::string& category, const std::string& text) {
  const TraceLine* line = run.find(category, text);
  return line ? std::size_t(line - run.trace.data()) : run.trace.size();
}

class GameServicesRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Beside the run's own scratch folder, which each run makes afresh.
    fs::path dir = fs::path(::testing::TempDir()) / ("game-services-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Named after the game, so that the build hosts the word game's module.
    fs::copy_file(fs::path(QF_HOST_TEST_DESCRIPTORS) / "game_services.xml", dir / "wordgame.xml",
                  fs::copy_options::overwrite_existing);
    run = runHost(PLAY_TO_THE_END, dir / "wordgame.xml", std::nullopt, {"--extensions", QF_GAME_SERVICES_EXTENSIONS});
  }
  HostRun run;
};

TEST_F(GameServicesRunTest, TheScoreAtTheGamesEndReachesEveryProviderAndTheLeaderboardService) {
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  for (const char* provider : {"lootsie", "sessionM", "GooglePlayGameServices", "amazongamecircle"})
    EXPECT_TRUE(run.find("services", std::string("provider ") + provider + " registered")) << provider;

  const TraceLine* call = nullptr;
  for (const auto& line : run.trace)
    if (line.category == "call" && line.text.rfind("submitScore [\"HighScores\",", 0) == 0) call = &line;
  ASSERT_TRUE(call) << "the game submits its score by name";
  std::string score = call->text.substr(call->text.find(',') + 1);
  score = score.substr(0, score.find(','));

  std::size_t fanOut = indexOf(run, "services", "submitScore(\"HighScores\", " + score +
                                                    ", \"\") -> lootsie, sessionM, GooglePlayGameServices, amazongamecircle");
  std::size_t submitted = indexOf(run, "native", "com.quillfern.playgames.submitScore(\"CgkIqf_high01\", " + score + ") -> null");
  std::size_t accepted = indexOf(run, "host>game", "qfScoreSubmitSuccess [0]");
  EXPECT_LT(fanOut, submitted);
  EXPECT_LT(submitted, accepted);
  ASSERT_LT(accepted, run.trace.size());
  EXPECT_TRUE(run.find("native", "com.quillfern.gamecircle.submitScore(\"HighScores\", " + score + ") -> null"));
  // The game asks for its leaderboard right after; the services show theirs.
  EXPECT_TRUE(run.find("native", "com.quillfern.playgames.showLeaderboard(\"CgkIqf_high01\") -> null"));
  EXPECT_TRUE(run.find("native", "com.quillfern.gamecircle.showLeaderboards() -> null"));
}

TEST_F(GameServicesRunTest, TheRewardsProvidersHearTheStatesAndTheTimerAwardsEveryPeriod) {
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.find("services", "receiveGameState(\"main_menu\") -> lootsie, sessionM, GooglePlayGameServices, amazongamecircle"));
  EXPECT_TRUE(run.find("services", "sessionM: forced interstitial at main_menu"));
  auto awards = std::count_if(run.trace.begin(), run.trace.end(), [](const TraceLine& line) {
    return line.category == "native" && line.text == R"(com.zpk.LootsieExtension.showAchievementFunctionKey("timer", "") -> null)";
  });
  EXPECT_EQ(awards, 3) << "every 30 s of the 107 s after the start-up";
}

TEST_F(GameServicesRunTest, ANotificationsLinkOpensOnlyWhenItsSchemeMayBeOpened) {
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.find("push", "started"));
  EXPECT_TRUE(run.find("push", "token registered"));
  EXPECT_TRUE(run.find("link", "market://details?id=com.quillfern.bubble"));
  EXPECT_TRUE(run.find("push", "dismissed: link dropped, scheme \"javascript\" is not allowed"));
  for (const std::string& link : run.texts("link")) EXPECT_EQ(link.find("javascript"), std::string::npos) << link;
}

TEST_F(GameServicesRunTest, NoKeyOrAppIdShowsInTheTrace) {
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_TRUE(run.find("native", "com.quillfern.sessionm.startSession(***) -> null")) << "the run reached the services";
  for (const auto& line : run.trace)
    for (const char* secret : {"LtsAppKey7d1e93b0c4", "sm-app-4c2b77e19a", "5b2e9d47-c3a1-4f08-9e6d-71a0c4b8f2e3"})
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.category << " " << line.text;
}

} // namespace
