// qfhost with simulated ad networks and the maker's servers faked on
// 127.0.0.1: interstitials chosen by the server's weights and shown, with a
// backup when a network has no fill; rewarded videos from the game's
// request to the one result it hears; the house-ad banner where the game
// asks for it, with the feed's picture.
#include "ad_answers.hpp"
#include "fake_maker_server.hpp"
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {


// Compares the addresses of the two lines, which gives their order because both point into the one
// trace of the run. A line that is missing makes the result false, so this also checks that both
// were written.
bool before(const HostRun& run, const std::string& first, const std::string& then) {
  const TraceLine* a = run.find("ad", first);
  const TraceLine* b = run.find("ad", then);
  return a && b && a < b;
}

// Runs the host against a fake server that gives the network choice, the reward order and the
// house-ad feed. The answers are installed inside run(), so a test that needs others changes the
// answers member before calling it.
class AdRunTest : public ::testing::Test {
protected:
  // The descriptor under the name of the game it hosts.
  fs::path descriptorFor(const std::string& game) {
    // Game name and process id together keep the descriptors of different games and of parallel
    // test processes apart.
    fs::path dir = fs::path(::testing::TempDir()) / ("ad-run-" + game + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(QF_HOST_TEST_DESCRIPTORS) / "ad_run.xml", dir / (game + ".xml"),
                  fs::copy_options::overwrite_existing);
    return dir / (game + ".xml");
  }
  HostRun run(const std::string& script, const std::string& game, const std::optional<fs::path>& app) {
    qf::fake::installAdAnswers(server, answers);
    // The game data and the house ads are two separate servers to the host; here both names lead
    // to the same fake, which tells them apart by path.
    std::vector<std::string> args{"--extensions", QF_AD_RUN_EXTENSIONS, "--seed", "3", "--server",
                                  "gamedata=" + server.base(), "--server", "houseads=" + server.base()};
    return runHost(script, descriptorFor(game), app, args);
  }

  qf::fake::FakeMakerServer server;
  qf::fake::AdAnswers answers = [] {
    qf::fake::AdAnswers a;
    // All the weight is on appnext, so the first network tried is certain, which the test of the
    // backup relies on.
    a.networkChoice = R"({"network":"appnext","packageNetworkWeights":[{"network":"appnext","weight":100}]})";
    // The order decides who is offered first: with both available, adcolony shows the video.
    a.rewardOrder = R"(["adcolony","testRewardVideoAd"])";
    a.pictures = {"wordgame-ad.png", "bubble-ad.png"};
    a.pictureDir = (appDir() / "ads").string();
    return a;
  }();
};

// The manual clock stands still while "settle" waits for the server's
// replies, so a script that depends on them settles before it moves on.
constexpr const char* START = "settle\nadvance 1000\nsettle\nadvance 3000\nsettle\nframes 2\n";

TEST_F(AdRunTest, AnInterstitialWithoutFillIsBackedUpByTheNextNetwork) {
  HostRun r = run(std::string(START) + "click **/btn_interstitial\nsettle\nadvance 1000\nsettle\nquit\n", "game_full",
                  QF_GAMES_APP_DIR);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(r.find("ad", "network mode appnext; package weights: appnext 100"));
  EXPECT_TRUE(r.find("ad", "request levelDone #1"));
  EXPECT_TRUE(before(r, "show appnext at levelDone", "backup by index admob at levelDone"))
      << "the LoopMe network, named appnext, had nothing loaded; the index walk finds admob";
  // The backup must go on to receive an ad from the SDK, not merely be chosen.
  EXPECT_TRUE(r.find("native", "com.quillfern.sdk.admob status RECEIVED_AD "));
  EXPECT_EQ(r.count("track", "AdCalled-appnext"), 1u) << "a backup tracks nothing";
  auto requests = server.requests("/api/network");
  // An assertion that ends the test, because the next line reads the first request.
  ASSERT_EQ(requests.size(), 1u);
  // The query describes the running app: its store, its orientation and its package id.
  auto fields = qf::fake::queryFields(requests[0]);
  EXPECT_EQ(fields["c"], "googleplay");
  EXPECT_EQ(fields["o"], "landscape");
  EXPECT_EQ(fields["p"], "com.quillfern.adrun");
}

TEST_F(AdRunTest, ARewardedVideoWatchedToItsEndRewardsTheGameOnce) {
  // The script goes through the whole path: the game asks, the player agrees on the opt-in screen,
  // claims the reward, and the clock then runs long enough for the video to end and its result to
  // reach the game.
  HostRun r = run(std::string(START) +
                      "click **/btn_video\nadvance 100\nclick **/sureButton\nadvance 100\n"
                      "click **/btn_claimReward\nadvance 3200\nadvance 10000\nquit\n",
                  "game_full", QF_GAMES_APP_DIR);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(r.find("log", "API log:video available true"));
  EXPECT_TRUE(r.find("ad", "video request lives: opt-in screen for adcolony"));
  EXPECT_TRUE(r.find("ad", "video shown by adcolony"));
  EXPECT_TRUE(r.find("native", "com.quillfern.sdk.adcolony status AdColonyV4VCReward|true|10|coins "));
  // The result is counted twice over, once where the ad side sends it and once where the game
  // receives it, so a repeat on either side is caught.
  EXPECT_EQ(r.count("ad", "to game rewardVideoComplete"), 1u);
  EXPECT_EQ(r.count("host>game", "rewardVideoComplete [0]"), 1u);
  EXPECT_EQ(r.count("host>game", "rewardVideoFail [0]"), 0u);
  // These follow the steps of one request: the offer shown, the player's consent and the call to
  // the network. One of each means that no step ran twice.
  for (const char* event : {"rewardStats-showOptIn-lives-adcolony", "rewardStats-userOptIn-adcolony",
                            "ShowRewardedVideoCalled-adcolony"})
    EXPECT_EQ(r.count("track", event), 1u) << event;
}

TEST_F(AdRunTest, AVideoClosedBeforeItsEndTellsTheGameOfTheFailure) {
  // With a single provider in the order, the video comes from testRewardVideoAd, whose close
  // button the script can click before the end.
  answers.rewardOrder = R"(["testRewardVideoAd"])";
  HostRun r = run(std::string(START) +
                      "click **/btn_video\nadvance 100\nclick **/sureButton\nclick **/btn_claimReward\n"
                      "settle\nadvance 1600\nsettle\nclick **/btn_closeFailure\nsettle\nadvance 100\nsettle\nquit\n",
                  "game_full", QF_GAMES_APP_DIR);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(r.find("ad", "testRewardVideoAd outcome closed"));
  // One failure and no completion: the game hears a single result for its request, and a video
  // closed early earns nothing.
  EXPECT_EQ(r.count("host>game", "rewardVideoFail [0]"), 1u);
  EXPECT_EQ(r.count("host>game", "rewardVideoComplete [0]"), 0u);
}

TEST_F(AdRunTest, TheWordGameAsksForInterstitialsAtItsLoadAndItsEnd) {
  // Before the server's reply as after it, the mode is admob.
  answers.networkChoice = R"({"network":"admob","packageNetworkWeights":[{"network":"admob","weight":100}]})";
  // This script has no settle steps, since the mode is the same whether or not the server has
  // replied by the time an ad is asked for. The long advance carries the game past its end.
  HostRun r = run("advance 6000\nclick **/btnNewGame\nadvance 100000\nadvance 1000\nquit\n", "wordgame", std::nullopt);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(r.find("ad", "show admob at gameLoad"));
  EXPECT_TRUE(before(r, "show admob at game_end_autoAd", "show admob at gameEnd"))
      << "setting gta lists game_end, which the game reports before it asks";
  EXPECT_TRUE(r.find("native", "com.quillfern.sdk.admob status RECEIVED_AD "));
}

TEST_F(AdRunTest, TheWordGamesBannerShowsTheFeedsPictureWhereItAsks) {
  // The settle steps alternate with clock steps because the feed and then its picture each come
  // from the server while the manual clock stands still.
  HostRun r = run("settle\nadvance 1000\nsettle\nadvance 3000\nsettle\nadvance 1500\nsettle\nquit\n", "wordgame",
                  std::nullopt);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  // The banner appears at the game's request, which carries the position as its argument.
  EXPECT_TRUE(r.find("game>host", "qfShowAd com.quillfern.glimberryfree [26,67]"));
  EXPECT_TRUE(r.find("ad", "banner advert 1 shown"));
  EXPECT_EQ(r.count("stat", "9"), 1u);
  auto feed = server.requests("/selector/ads/");
  // Ends the test if the feed was not fetched exactly once, as the lines below read its first
  // request.
  ASSERT_EQ(feed.size(), 1u);
  EXPECT_EQ(qf::fake::queryFields(feed[0])["d"], "googleplay");
  EXPECT_EQ(qf::fake::queryFields(feed[0])["g"], "com.quillfern.adrun");
  // One fetch of the picture, and no more, for the one banner shown.
  EXPECT_EQ(server.requests("/selector/ads/pictures/wordgame-ad.png").size(), 1u);
  for (const std::string& line : r.texts("ad")) EXPECT_FALSE(line.starts_with("picture ")) << line;
}

} // namespace
