// The MediaBrix adapter over a simulated SDK: its two zones, the texts the
// network gets with each load, results told to the game itself, and the
// retry timer of the rewards zone.
#include "adapter_fixture.hpp"

#include "ads/adapters/mediabrix_ad.hpp"

namespace adtest {
namespace {

// Both names serve twice in these tests: as the first argument of load and show, and as the level
// of the statuses that say which zone is meant.
constexpr const char* REWARDS = "Android_Rewards";
constexpr const char* RESCUE = "Android_Rescue";

// Holds the simulated SDK so that a test can script it before calling start(), which makes the
// adapter, initialises it and lets 100 ms pass.
class MediaBrixTest : public AdapterTest {
protected:
  void SetUp() override {
    AdapterTest::SetUp();
    // Name and value pairs in one setting. Mode "both" loads the two zones, and the texts surface
    // in the load calls under other names: achievementText becomes the title of the rewards zone.
    ads.fake.settings->values["mbr"] = "appID,mb-app;mode,both;achievementText,Well done;rewardText,Next level";
    mediabrix = &sdk("mediabrix", {"init", "load", "show", "pause", "resume", "destroy"});
    mediabrix->functions["init"].reply.statuses = {status("onStarted", "ok", 10)};
  }
  // Made and initialised as the start-up does; the SDK then reports the `ready` zones,
  // and answers "given" when it was started with `appId`.
  std::shared_ptr<ads::MediaBrixAd> start(std::vector<const char*> ready = {REWARDS, RESCUE},
                                          const char* appId = "mb-app") {
    // A reference, so the readiness statuses pushed below land in the SDK's own reply, behind the
    // onStarted that SetUp put there.
    qf::SimulatedFunction& init = mediabrix->functions["init"];
    for (const char* zone : ready) init.reply.statuses.push_back(status("onAdReady", zone, 30));
    // Copied only after the readiness statuses have been added. An init with the expected
    // arguments gets this copy in place of the default reply, so copying earlier would lose the
    // onAdReady statuses.
    qf::SimulatedReply given = init.reply;
    given.result = "given";
    init.cases = {{{ads::MediaBrixAd::MANIFEST_BASE, appId}, given}};
    auto adapter = make<ads::MediaBrixAd>();
    adapter->init();
    // Covers the statuses at 10 and 30 ms, so the adapter comes back started and with its zones
    // reported ready.
    advance(100);
    return adapter;
  }
  // Strips the 11 characters of "notifyGame(" and the closing bracket, 12 in all. From
  // "notifyGame(rewardVideoFail)", 27 characters long, the 15 of "rewardVideoFail" remain.
  Texts told() const {
    Texts out;
    for (const std::string& call : ads.callsOf("host"))
      if (call.rfind("notifyGame(", 0) == 0) out.push_back(call.substr(11, call.size() - 12));
    return out;
  }
  qf::SimulatedExtension* mediabrix = nullptr;
};

TEST_F(MediaBrixTest, ItStartsTheSdkAndLoadsTheZonesOfItsModeWithTheirTexts) {
  auto adapter = start();
  EXPECT_EQ(adapter->networkName, "mediabrix");
  EXPECT_TRUE(adapter->includesRewardUI());
  EXPECT_EQ(managers(), Texts{"rewardAdManager.includeAdProvider()"}) << "named only by init";
  Texts calls = sdkCalls("mediabrix");
  // Asserted, not just expected, because the lines below index into the list.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], R"(init("https://mediabrix.example/manifest/", ***))");
  EXPECT_TRUE(trace.contains("native", R"(, ***) -> "given")")) << "started with the app id of the setting";
  // Searching backwards from position 0 tests for a prefix, so the zone must be the first argument
  // while the rest of the texts may follow in whatever order.
  EXPECT_EQ(calls[1].rfind(R"(load("Android_Rewards", {)", 0), 0u) << calls[1];
  EXPECT_NE(calls[1].find(R"("title":"Well done")"), std::string::npos) << calls[1];
  EXPECT_EQ(calls[2].rfind(R"(load("Android_Rescue", {)", 0), 0u) << calls[2];
  EXPECT_NE(calls[2].find(R"("achievementText":"Next level")"), std::string::npos)
      << "the rescue texts start as copies: " << calls[2];
  EXPECT_EQ(tracked(),
            (Texts{"loadingRewardAd-mediabrix", "loadingRewardAd-mediabrix", "loadingViewsRescueVideo-mediabrix",
                   "rewardVideoReady-mediabrix", "viewAdReady-mediabrix"}));
}

// A setting without pairs names no mode and no texts. The rescue zone is reported ready but not
// loaded, and the title falls back to a default.
TEST_F(MediaBrixTest, APlainSettingIsTheAppIdAndLoadsOnlyTheRewardsZone) {
  ads.fake.settings->values["mbr"] = "plain-app-id";
  auto adapter = start({REWARDS, RESCUE}, "plain-app-id");
  Texts calls = sdkCalls("mediabrix");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], R"(init("https://mediabrix.example/manifest/", ***))");
  EXPECT_TRUE(trace.contains("native", R"(, ***) -> "given")")) << "started with the whole setting as its app id";
  EXPECT_NE(calls[1].find(R"("title":"Level Complete!")"), std::string::npos) << calls[1];
}

TEST_F(MediaBrixTest, TheVideoTypeChoosesTheZoneWhoseReadinessIsAnswered) {
  ads.fake.settings->values["mbr"] = "appID,mb-app;mode,rescue";
  auto adapter = start({RESCUE});
  struct Case {
    const char* type;
    bool available;
  };
  // With mode "rescue" and that zone ready, "help" and "replace" are answered by the rescue zone.
  // "standard" is no known type: it is refused and also tracked, once.
  for (const Case& c : std::vector<Case>{
           {"help", true}, {"replace", true}, {"achievement", false}, {"both", false}, {"standard", false}})
    EXPECT_EQ(adapter->isRewardedVideoAvailable(c.type, "replace", "replace", "replace"), c.available) << c.type;
  EXPECT_EQ(count(tracked(), "rewardStats-mediabrix-fail-unsupported-type: standard"), 1u);
}

TEST_F(MediaBrixTest, AConfirmedVideoCompletesBeforeItsReloadAndAnUnconfirmedOneFailsAfterIt) {
  // The first two parts of each reply stay empty and the third holds its statuses. The rewards
  // zone confirms at 100 ms and closes at 200; the rescue zone closes without a confirmation.
  mediabrix->functions["show"].cases = {
      {{REWARDS}, {{}, {}, {status("onAdRewardConfirmation", REWARDS, 100), status("onAdClosed", REWARDS, 200)}}},
      {{RESCUE}, {{}, {}, {status("onAdClosed", RESCUE, 200)}}}};
  auto adapter = start();
  // The question comes first for a reason: showRewardedVideo takes no argument and plays the zone
  // chosen by the type asked about last.
  ASSERT_TRUE(adapter->isRewardedVideoAvailable("achievement", "New title", "replace", "replace"));
  forget();
  adapter->showRewardedVideo();
  // The zone is used up as soon as its show begins. Passing "replace" keeps the stored text, which
  // is why "New title" from the earlier question still reaches the next load.
  EXPECT_FALSE(adapter->isRewardedVideoAvailable("achievement", "replace", "replace", "replace"));
  advance(250);
  Texts order;
  for (const std::string& call : ads.fake.calls.calls())
    if (call.rfind("host.notifyGame", 0) == 0 || call == "tracking.trackCustomEvent(loadingRewardAd-mediabrix)")
      order.push_back(call);
  EXPECT_EQ(order,
            (Texts{"host.notifyGame(rewardVideoComplete)", "tracking.trackCustomEvent(loadingRewardAd-mediabrix)"}));
  EXPECT_NE(sdkCalls("mediabrix").back().find(R"("title":"New title")"), std::string::npos)
      << "texts of a question reach the network with the next load";
  EXPECT_TRUE(managers().empty()) << "the manager hears nothing of it";

  advance(100);
  // The rescue zone has been ready since start(), so the second half needs no reload of the
  // rewards zone, for which no readiness is scripted.
  ASSERT_TRUE(adapter->isRewardedVideoAvailable("help", "replace", "replace", "replace"));
  forget();
  adapter->showRewardedVideo();
  advance(250);
  order.clear();
  for (const std::string& call : ads.fake.calls.calls())
    if (call.rfind("host.notifyGame", 0) == 0 || call == "tracking.trackCustomEvent(loadingViewsRescueVideo-mediabrix)")
      order.push_back(call);
  EXPECT_EQ(order, (Texts{"tracking.trackCustomEvent(loadingViewsRescueVideo-mediabrix)",
                          "host.notifyGame(rewardVideoFail)"}));
  EXPECT_EQ(count(tracked(), "rescueViewdDeclined-mediabrix"), 1u);
}

// No time is advanced after the show, so the failure is told within the call and the SDK is not
// asked for anything.
TEST_F(MediaBrixTest, AZoneWithoutAVideoFailsAtOnce) {
  auto adapter = start({});
  forget();
  EXPECT_FALSE(adapter->isRewardedVideoAvailable("achievement", "replace", "replace", "replace"));
  adapter->showRewardedVideo();
  EXPECT_EQ(told(), Texts{"rewardVideoFail"});
  EXPECT_TRUE(sdkCalls("mediabrix").empty());
}

TEST_F(MediaBrixTest, AnUnavailableRewardsZoneIsLoadedAgainByTheTimerWhichTheLifecycleStopsAndRestarts) {
  // Every load is answered by "unavailable" after 10 ms, so the timer is needed again after each
  // attempt.
  mediabrix->functions["load"].reply.statuses = {status("onAdUnavailable", REWARDS, 10)};
  ads.fake.settings->values["mbr"] = "plain-app-id";
  auto adapter = start({});
  auto loads = [&] {
    std::size_t n = 0;
    for (const std::string& call : sdkCalls("mediabrix")) n += call.rfind("load(", 0) == 0;
    return n;
  };
  EXPECT_EQ(loads(), 1u);
  EXPECT_EQ(count(tracked(), "Android_Rewards-Unavailable-mediabrix"), 1u);
  // start() has already used up 100 ms, so this brings the clock to 120025. The extra 25 leave
  // room for the short delays of the statuses that come before the timer begins.
  advance(120000 - 100 + 25);
  EXPECT_EQ(loads(), 2u) << "120000 ms after the network had none";
  EXPECT_EQ(count(tracked(), "mediaBrixRecheckFromTimer"), 1u);

  // Stops the timer partway through its period. If the 50000 ms already run were kept, the third
  // load would come some 70000 ms after the activation, and the check at 119000 would see it.
  advance(50000);
  qf::Event deactivate(qf::Event::DEACTIVATE);
  qf::EventDispatcher::broadcast(deactivate);
  advance(200000);
  EXPECT_EQ(loads(), 2u) << "a deactivation stops the timer";
  qf::Event activate(qf::Event::ACTIVATE);
  qf::EventDispatcher::broadcast(activate);
  advance(119000);
  EXPECT_EQ(loads(), 2u);
  advance(1010);
  EXPECT_EQ(loads(), 3u) << "a full period from the activation";
  EXPECT_EQ(count(sdkCalls("mediabrix"), "pause()"), 1u);
  EXPECT_EQ(count(sdkCalls("mediabrix"), "resume()"), 1u);
}

TEST_F(MediaBrixTest, WithoutItsSdkTheAdapterIsNotMade) {
  undefine();
  EXPECT_THROW(make<ads::MediaBrixAd>(), std::runtime_error);
  EXPECT_TRUE(managers().empty());
}

} // namespace
} // namespace adtest
