// The reward-video adapters over simulated SDKs: each video they are asked
// to play ends in exactly one report to the reward manager.
#include "adapter_fixture.hpp"

#include "ads/adapters/ad_adapters.hpp"
#include "ads/adapters/reward_adapters.hpp"
#include "ads/adapters/supersonic_ad.hpp"

namespace adtest {
namespace {

// These are whole entries of the managers' record. A list of just one of them therefore states
// that the video was reported once and that nothing else was asked of either manager.
constexpr const char* SUCCESS = "rewardAdManager.videoSuccess()";
constexpr const char* FAIL = "rewardAdManager.videoFail()";
constexpr const char* BACKUP = "interstitialAdManager.showBackupAd()";

using RewardAdaptersTest = AdapterTest;

// Two adapters in turn: the first video is declined, the second accepted. The half in between also
// checks that a failed rewarded load is not mistaken for a failed interstitial.
TEST_F(RewardAdaptersTest, AppLovinAcceptsOnlyAnAcceptedRewardAndPreloadsOnlyAfterIt) {
  ads.fake.settings->values["lov"] = "lk-9";
  qf::SimulatedExtension& lovin =
      sdk("applovin", {"setSdkKey", "setVerboseLogging", "initialize", "preloadRewardedVideo", "showRewardedVideo",
                       "loadAndShowInterstitial"});
  // The preload made at start-up reports its video after 100 ms, so availability is asked about
  // once before and once after that moment.
  lovin.functions["preloadRewardedVideo"].reply.statuses = {status("adLoaded", "REWARDED", 100)};
  lovin.functions["showRewardedVideo"].cases = {};
  lovin.functions["showRewardedVideo"].reply.statuses = {status("reward", "DECLINED_TO_VIEW", 100)};
  auto adapter = make<ads::ApplovinAd>();
  EXPECT_EQ(managers(), (Texts{"interstitialAdManager.includeAdProvider(applovin)",
                               "rewardAdManager.includeAdProvider(applovin)"}));
  EXPECT_EQ(sdkCalls("applovin"),
            (Texts{"setSdkKey(***)", "setVerboseLogging(true)", "initialize()", "preloadRewardedVideo()"}))
      << "the key from the setting, never in the trace";
  for (const auto& line : trace.lines()) EXPECT_EQ(line.text.find("lk-9"), std::string::npos) << line.text;
  EXPECT_FALSE(adapter->isRewardedVideoAvailable("lives", "", "", ""));
  advance(200);
  EXPECT_TRUE(adapter->isRewardedVideoAvailable("lives", "", "", ""));
  // Both questions are tracked, the one answered no as well as the one answered yes.
  EXPECT_EQ(count(tracked(), "isRewardVideoAvailable-applovin"), 2u);
  forget();
  adapter->showRewardedVideo();
  // The show uses up the loaded video, and with it the availability, before the SDK has reported
  // an outcome.
  EXPECT_FALSE(adapter->isRewardedVideoAvailable("lives", "", "", ""));
  advance(200);
  EXPECT_EQ(managers(), Texts{FAIL});
  EXPECT_EQ(count(sdkCalls("applovin"), "preloadRewardedVideo()"), 0u) << "nothing preloaded after a decline";

  undefine();
  qf::SimulatedExtension& accepting =
      sdk("applovin", {"setSdkKey", "setVerboseLogging", "initialize", "preloadRewardedVideo", "showRewardedVideo",
                       "loadAndShowInterstitial"});
  accepting.functions["showRewardedVideo"].reply.statuses = {status("reward", "ACCEPTED", 100)};
  // No rewarded video is ever reported loaded in this half, yet the show below goes ahead: the
  // adapter leaves that check to its caller.
  accepting.functions["preloadRewardedVideo"].reply.statuses = {status("adLoadFailed", "REWARDED|204", 10)};
  accepting.functions["loadAndShowInterstitial"].reply.statuses = {status("adLoadFailed", "INTERSTITIAL|204", 10),
                                                                   status("adLoadFailed", "INTERSTITIAL|500", 20)};
  adapter = make<ads::ApplovinAd>();
  // Asks for an interstitial first, so that its failures at 10 and 20 ms are over and forgotten
  // before the video. What is left to tell the later preload failure apart is the "REWARDED" at
  // the start of its level.
  adapter->showAd("level_end");
  advance(100);
  forget();
  adapter->showRewardedVideo();
  // The reward comes at 100 ms and starts a new preload, which fails 10 ms later. Both fall inside
  // this wait, so a wrong backup would show up in the list below.
  advance(200);
  EXPECT_EQ(managers(), Texts{SUCCESS}) << "a failed rewarded preload after the interstitial request backs nothing up";
  EXPECT_EQ(count(sdkCalls("applovin"), "preloadRewardedVideo()"), 1u);
}

TEST_F(RewardAdaptersTest, AppLovinBacksUpAFailedInterstitialLoadOnceAfterAShow) {
  ads.fake.settings->values["lov"] = "key";
  qf::SimulatedExtension& lovin = sdk(
      "applovin", {"setSdkKey", "setVerboseLogging", "initialize", "preloadRewardedVideo", "loadAndShowInterstitial"});
  // Two failures follow one request. A second backup for the same show would make the manager skip
  // a network.
  lovin.functions["loadAndShowInterstitial"].reply.statuses = {status("adLoadFailed", "INTERSTITIAL|204", 10),
                                                               status("adLoadFailed", "INTERSTITIAL|500", 20)};
  auto adapter = make<ads::ApplovinAd>();
  forget();
  adapter->showAd("level_end");
  advance(100);
  EXPECT_EQ(managers(), Texts{BACKUP});
}

TEST_F(RewardAdaptersTest, VungleCountsAVideoWatchedForMoreThanNineTenths) {
  ads.fake.settings->values["vun"] = "vungle-app";
  struct Case {
    const char* viewed;
    const char* report;
  };
  // The level holds watched and total time. 27 of 30 is exactly nine tenths and fails, 28 of 30 is
  // about 0.93 and counts. A total of 0 or a text without numbers must end as a failure too, or
  // the game would wait for a report.
  for (const Case& c : std::vector<Case>{
           {"27|30", FAIL}, {"28|30", SUCCESS}, {"30|30", SUCCESS}, {"0|30", FAIL}, {"5|0", FAIL}, {"x", FAIL}}) {
    undefine();
    qf::SimulatedExtension& vungle = sdk("vungle", {"isSupported", "create", "setBackButtonEnabled", "isAdAvailable",
                                                    "displayIncentivizedAd", "displayAd"});
    vungle.functions["isSupported"].reply.result = true;
    vungle.functions["isAdAvailable"].reply.result = true;
    // The status is sent twice for one show, so a second report would be seen in the list below.
    vungle.functions["displayIncentivizedAd"].reply.statuses = {status("AD_VIEWED", c.viewed, 100),
                                                                status("AD_VIEWED", c.viewed, 200)};
    // A fully watched interstitial, which would count as a success if the adapter did not remember
    // which kind of show it had started.
    vungle.functions["displayAd"].reply.statuses = {status("AD_VIEWED", "30|30", 100)};
    forget();
    auto adapter = make<ads::VungleAd>();
    EXPECT_EQ(sdkCalls("vungle"), (Texts{"isSupported()", R"(create(***))", "setBackButtonEnabled(true)"}));
    forget();
    adapter->showRewardedVideo();
    advance(300);
    EXPECT_EQ(managers(), Texts{c.report}) << c.viewed << ": once per rewarded show";
    EXPECT_EQ(count(sdkCalls("vungle"), R"(displayIncentivizedAd("", true))"), 1u);
    forget();
    adapter->showAd("level_end");
    advance(300);
    EXPECT_EQ(managers(), Texts{}) << "the end of an interstitial reports nothing";
  }
}

// Neither isSupported nor isAdAvailable is scripted to say yes. Both shows ask for availability,
// get none and report within the call, without reaching the display functions.
TEST_F(RewardAdaptersTest, VungleWithoutAnAdFailsAVideoAndBacksUpAnInterstitialAtOnce) {
  sdk("vungle", {"isSupported", "isAdAvailable", "displayIncentivizedAd", "displayAd"});
  auto adapter = make<ads::VungleAd>();
  EXPECT_EQ(managers(),
            (Texts{"interstitialAdManager.includeAdProvider(vungle)", "rewardAdManager.includeAdProvider(vungle)"}))
      << "registered even where the SDK reports no support";
  forget();
  adapter->showRewardedVideo();
  adapter->showAd("level_end");
  EXPECT_EQ(managers(), (Texts{FAIL, BACKUP}));
  EXPECT_EQ(sdkCalls("vungle"), (Texts{"isAdAvailable()", "isAdAvailable()"}));
}

TEST_F(RewardAdaptersTest, AdColonyReadsItsRewardFromTheStatusCode) {
  ads.fake.settings->values["adc"] = "appID,app7;rewardZone,zone1";
  struct Case {
    const char* code;
    Texts reports;
  };
  // The outcome is packed into the code itself, split by bars: the second field of a reward code
  // decides, and the fields after it are not needed. The end of the video is a different code and
  // reports nothing, even with "true" behind it.
  for (const Case& c : std::vector<Case>{{"AdColonyV4VCReward|true|5|coins", {SUCCESS}},
                                         {"AdColonyV4VCReward|false", {FAIL}},
                                         {"AdColonyVideoFinished|true", {}}}) {
    undefine();
    qf::SimulatedExtension& colony = sdk("adcolony", {"isSupported", "configure", "isVideoAvailable", "showVideo"});
    colony.functions["isSupported"].reply.result = true;
    colony.functions["isVideoAvailable"].reply.result = true;
    colony.functions["showVideo"].reply.statuses = {status(c.code, "", 100)};
    forget();
    auto adapter = make<ads::AdColonyAd>();
    // The app id is masked in the record and the zone is not, so the zone can be checked here
    // directly.
    EXPECT_EQ(sdkCalls("adcolony"), (Texts{"isSupported()", R"(configure("1.0", ***, "zone1"))"}));
    forget();
    adapter->showRewardedVideo();
    advance(200);
    EXPECT_EQ(sdkCalls("adcolony"), (Texts{R"(isVideoAvailable("zone1"))", R"(showVideo(false, "zone1"))"}));
    EXPECT_EQ(managers(), c.reports) << c.code;
  }
}

// Without support the adapter neither configures the SDK nor finds a video, but it still answers
// the manager, which would otherwise wait for a report.
TEST_F(RewardAdaptersTest, AdColonyWithoutSupportStillRegistersAndFailsItsVideos) {
  sdk("adcolony", {"isSupported", "isVideoAvailable"});
  auto adapter = make<ads::AdColonyAd>();
  EXPECT_EQ(managers(), Texts{"rewardAdManager.includeAdProvider(adcolony)"});
  forget();
  EXPECT_FALSE(adapter->isRewardedVideoAvailable("", "", "", ""));
  adapter->showRewardedVideo();
  EXPECT_EQ(managers(), Texts{FAIL});
}

TEST_F(RewardAdaptersTest, TheTestNetworkAlwaysHasAVideoAndLeavesItsOutcomeToTheTestOverlay) {
  // The location has to be listed before the show. The next test leaves it out and gets an
  // immediate failure.
  ads.fake.overlays->overlayLocations = {ads::TestRewardVideoAd::OVERLAY_LOCATION};
  auto adapter = make<ads::TestRewardVideoAd>();
  EXPECT_TRUE(adapter->supportsRewardedVideo);
  for (const char* type : {"lives", "replace", "anything"})
    EXPECT_TRUE(adapter->isRewardedVideoAvailable(type, "replace", "replace", "replace")) << type;
  forget();
  adapter->showRewardedVideo();
  // A long wait, to show that no timer in the adapter reports later on its own.
  advance(10000);
  EXPECT_EQ(ads.callsOf("overlays"), Texts{"checkOverlaysWithGameLocation(rewardedVideoTesting)"});
  EXPECT_EQ(managers(), Texts{}) << "the overlay's actions report, never the adapter";
}

TEST_F(RewardAdaptersTest, TheTestNetworksVideoFailsAtOnceWhenNoOverlayCanShowIt) {
  auto adapter = make<ads::TestRewardVideoAd>();
  forget();
  adapter->showRewardedVideo();
  EXPECT_TRUE(ads.callsOf("overlays").empty());
  EXPECT_EQ(managers(), Texts{FAIL}) << "the game hears the video failed; the opt-in screen does not stay up";
}

// Two SDKs take part: the one named admob supplies the advertising id, and supersonic is
// initialised with it. Both answer after 10 ms, so a freshly made adapter is not ready until time
// has advanced.
class SupersonicTest : public AdapterTest {
protected:
  void SetUp() override {
    AdapterTest::SetUp();
    ads.fake.settings->values["ssa"] = "applicationKey,ss-7";
    sdk("admob", {"loadSystemAdvertisingId"}).functions["loadSystemAdvertisingId"].reply.statuses = {
        status("SYSTEM_AD_ID_LOADED", "ad-id-9", 10)};
    supersonic = &sdk("supersonic", {"initManager", "initRewardedVideo", "showRewardedVideo"});
    supersonic->functions["initRewardedVideo"].reply.statuses = {status("onRVInitSuccess", "2", 10)};
  }
  qf::SimulatedExtension* supersonic = nullptr;
};

TEST_F(SupersonicTest, ItRegistersAfterTheAdvertisingIdAndACreditSilencesTheClose) {
  // The credit comes first and the close 100 ms later. Since a close alone means failure, the
  // adapter has to remember the credit, or one video would report both outcomes.
  supersonic->functions["showRewardedVideo"].reply.statuses = {status("onRVAdCredited", "", 100),
                                                               status("onRVDidClose", "", 200)};
  auto adapter = make<ads::SupersonicAd>();
  // Nothing is registered while the id is still on its way.
  EXPECT_TRUE(managers().empty());
  advance(100);
  EXPECT_EQ(managers(), Texts{"rewardAdManager.includeAdProvider(supersonic)"});
  EXPECT_EQ(sdkCalls("supersonic"), (Texts{"initManager()", R"(initRewardedVideo(***, "ad-id-9"))"}));
  for (const auto& line : trace.lines()) EXPECT_EQ(line.text.find("ss-7"), std::string::npos) << line.text;
  ASSERT_TRUE(adapter->isRewardedVideoAvailable("", "", "", ""));
  forget();
  adapter->showRewardedVideo();
  advance(300);
  EXPECT_EQ(managers(), Texts{SUCCESS});
  EXPECT_EQ(tracked(), (Texts{"showingRewardVideo-supersonic", "rewardComplete-supersonic"}));
  EXPECT_TRUE(adapter->isRewardedVideoAvailable("", "", "", "")) << "showing does not clear it";
}

TEST_F(SupersonicTest, ACloseWithoutACreditFailsAndTheSdksEventsSetAvailability) {
  // The close at 100 ms fails the video. The status at 150 ms then withdraws the offer, which is
  // what makes the second show fail.
  supersonic->functions["showRewardedVideo"].reply.statuses = {status("onRVDidClose", "", 100),
                                                               status("onRVNoMoreOffers", "", 150)};
  auto adapter = make<ads::SupersonicAd>();
  advance(100);
  forget();
  adapter->showRewardedVideo();
  advance(300);
  EXPECT_EQ(managers(), Texts{FAIL});
  EXPECT_FALSE(adapter->isRewardedVideoAvailable("", "", "", ""));
  forget();
  // With no offer left the show fails within the call, and is tracked as an attempt and not as a
  // shown video.
  adapter->showRewardedVideo();
  EXPECT_EQ(managers(), Texts{FAIL});
  EXPECT_EQ(tracked(), Texts{"showAttemptFail-supersonic"});

  undefine();
  // "limited" in place of an id means that there is none to use, so the adapter has to build a
  // substitute.
  sdk("admob", {"loadSystemAdvertisingId"}).functions["loadSystemAdvertisingId"].reply.statuses = {
      status("SYSTEM_AD_ID_LOADED", "limited", 10)};
  sdk("supersonic", {"initManager", "initRewardedVideo"}).functions["initRewardedVideo"].reply.statuses = {
      status("onRVInitFail", "no network", 10)};
  adapter = make<ads::SupersonicAd>();
  // Drops the initManager() made together with the adapter, which leaves initRewardedVideo as the
  // single call expected below.
  forget();
  advance(100);
  Texts calls = sdkCalls("supersonic");
  ASSERT_EQ(calls.size(), 1u);
  // The position found must equal the length of the text before the second argument, so the
  // substitute has to begin with "unknown::" and not merely contain it.
  EXPECT_EQ(calls[0].find("unknown::"), std::string(R"(initRewardedVideo(***, ")").size())
      << "package name and the install's id: " << calls[0];
  EXPECT_EQ(tracked(), (Texts{"onError-supersonic", "errorDetails-no network"}));
}

} // namespace
} // namespace adtest
