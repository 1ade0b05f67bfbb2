// qfhost with every ad network's key and the publisher's mediation
// extension serving the ads: the adapters are made in their fixed order over
// simulated SDKs (one SDK missing), a rewarded video through the mediation
// rewards the game and grants its currency once, and an outcome the HyprMX
// extension sends without a show grants nothing. No key reaches the trace.
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;


// Each test runs the host once with a script and then judges it by its exit code and trace. SetUp
// copies the descriptor to a temporary place, and keys() later reads that same copy, so the values
// searched for are those the host was given.
class AdNetworksRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // descriptor.
    fs::path dir = fs::path(::testing::TempDir()) / ("ad-networks-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    descriptor = dir / "game_full.xml";
    fs::copy_file(fs::path(QF_HOST_TEST_DESCRIPTORS) / "ad_networks.xml", descriptor,
                  fs::copy_options::overwrite_existing);
  }
  HostRun run(const std::string& script) {
    // The seed is fixed so that a run can be repeated with the same choices.
    return runHost(script, descriptor, QF_GAMES_APP_DIR, {"--extensions", QF_AD_NETWORKS_EXTENSIONS, "--seed", "5"});
  }
  // The setting values of the descriptor that are keys, ids or secrets.
  Texts keys() const {
    std::ifstream in(descriptor);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texts out;
    // Keys are recognised by shape: an unbroken run of at least 16 letters, digits or hyphens. A
    // dot or an underscore ends a run, so a key added to the descriptor with shorter pieces would
    // not be looked for.
    std::regex key("[A-Za-z0-9-]{16,}");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), key); it != std::sregex_iterator(); ++it)
      if (it->str().find("quillfern") == std::string::npos && it->str().find("Neutral") == std::string::npos)
        out.push_back(it->str());
    return out;
  }
  fs::path descriptor;
};

constexpr const char* START = "advance 1000\nadvance 3000\nframes 2\n";

TEST_F(AdNetworksRunTest, TheAdaptersAreMadeInTheirOrderAndAMissingSdkOnlyLosesItsOwn) {
  HostRun r = run(std::string(START) + "advance 1000\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  Texts made;
  // Creation and setup-error lines are gathered into one list, so the comparison fixes both the
  // order of the adapters and the place where the error falls among them.
  for (const std::string& text : r.texts("debug"))
    if (text.rfind("Created Ad Provider:", 0) == 0 || text.rfind("Error setting up", 0) == 0) made.push_back(text);
  // The error stands right after gamehouse, and vungle and the others still follow it: the failed
  // setup does not stop the loop. Lines with an empty name and the repeated appnext belong to the
  // expected output.
  EXPECT_EQ(made, (Texts{"Created Ad Provider:",           "Created Ad Provider:admob",
                         "Created Ad Provider:",           "Created Ad Provider:adcolony",
                         "Created Ad Provider:hyprmx",     "Created Ad Provider:supersonic",
                         "Created Ad Provider:appsponsor", "Created Ad Provider:appnext",
                         "Created Ad Provider:appnext",    "Created Ad Provider:testRewardVideoAd",
                         "Created Ad Provider:huale",      "Created Ad Provider:xplode",
                         "Created Ad Provider:adbudiz",    "Created Ad Provider:fusebox",
                         "Created Ad Provider:gamehouse",  "Error setting up gamehouse newtork",
                         "Created Ad Provider:vungle",     "Created Ad Provider:applovin",
                         "Created Ad Provider:chartboost", "Created Ad Provider:heyzap",
                         "Created Ad Provider:mobilecore"}));
  EXPECT_TRUE(r.find("debug", "Fully Initialized."));
  EXPECT_TRUE(r.find("native", "com.zpk.airconnector.initialize() -> null"));
}

TEST_F(AdNetworksRunTest, AVideoThroughTheMediationRewardsOnceAndAForgedHyprMXOutcomeGrantsNothing) {
  HostRun r = run(std::string(START) +
                  "click **/btn_achievementvideo\nadvance 3000\nclick **/btn_interstitial\nadvance 2000\nquit\n");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(r.find("log", "API log:video available true"));
  // Exact counts matter here, since a reward heard twice would be as wrong as one not heard.
  EXPECT_EQ(r.count("host>game", "rewardVideoComplete [0]"), 1u);
  EXPECT_EQ(r.count("host>game", "rewardVideoDismissed [0]"), 1u);
  EXPECT_EQ(r.count("host>game", "rewardVideoFail [0]"), 0u);
  EXPECT_EQ(r.count("log", "API log:currency 25"), 1u);
  // Counts currency lines whatever their amount. The check above finds one grant of 25, so a total
  // of one leaves no room for a grant of another amount, such as 2.5 or a rounded 2.
  std::size_t grants = std::size_t(std::count_if(r.trace.begin(), r.trace.end(), [](const TraceLine& line) {
    return line.category == "log" && line.text.rfind("API log:currency", 0) == 0;
  }));
  EXPECT_EQ(grants, 1u) << "the amount 2.5 is dropped";
  EXPECT_TRUE(r.find("debug", "RewardAdManagerMurvane::currencyGranted dropped: not a whole amount"));
  EXPECT_EQ(r.count("host>game", "interstitialDismissed [0]"), 1u);

  // The outcome arrives while no HyprMX offer is showing, so it must be ignored and leave no
  // completion in the tracking lines either.
  EXPECT_TRUE(r.find("debug", "HyprMX: outcome onOfferCompleted ignored, no offer is showing"));
  EXPECT_FALSE(r.find("track", "rewardComplete-hyprmx"));

  // Looks for each key in each trace line, whatever its category, so a new log line that prints a
  // key fails here.
  for (const std::string& key : keys())
    for (const TraceLine& line : r.trace)
      EXPECT_EQ(line.text.find(key), std::string::npos) << key << " in " << line.category << " " << line.text;
}

} // namespace
