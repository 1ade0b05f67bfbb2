// The HyprMX adapter and its extension bridge: registration after the
// advertising id, polls on two timers, and outcomes taken only from the
// extension's own channel while a show is outstanding.
#include "adapter_fixture.hpp"

#include "ads/adapters/hyprmx.hpp"

namespace adtest {
namespace {

// Lies outside the "com.quillfern.sdk." prefix, so the tests define it with extension() rather
// than sdk().
constexpr const char* HYPRMX = "com.zpk.HyprMX";

// Scripts three extensions: one answers with the advertising id after 50 ms, HyprMX itself answers
// a poll after 100 ms and a show after 1000 ms, and the third supplies device and package names.
// With these defaults an adapter has its offers 150 ms after it is made, so advance(200) brings a
// test to the ready state.
class HyprMXTest : public AdapterTest {
protected:
  void SetUp() override {
    AdapterTest::SetUp();
    // The setting holds name,value pairs separated by semicolons.
    ads.fake.settings->values["hyp"] = "distributorId,dist-77;propertyId,prop-9";
    adId = &sdk("admob", {"loadSystemAdvertisingId"});
    adId->functions["loadSystemAdvertisingId"].reply.statuses = {status("SYSTEM_AD_ID_LOADED", "ad-id-1234", 50)};
    hyprmx = &extension(HYPRMX, {"initFunctionKey", "overrideFunctionKey", "prepareFunctionKey", "showFunctionKey"});
    hyprmx->functions["prepareFunctionKey"].reply.statuses = {status("offersAvailable", "", 100)};
    hyprmx->functions["showFunctionKey"].reply.statuses = {status("invoke", "onOfferCompleted", 1000)};
    wenx = &extension("com.zpk.wenx", {"getWENX", "getPackageName"});
    wenx->functions["getWENX"].reply.result = "device-5150";
    wenx->functions["getPackageName"].reply.result = "com.quillfern.test";
  }
  Texts native() const { return calls(HYPRMX); }

  // These point into the fixture's map, whose elements stay in place when others are added.
  // Changes made through them count if they come before make(), which defines the extensions.
  qf::SimulatedExtension *adId = nullptr, *hyprmx = nullptr, *wenx = nullptr;
};

TEST_F(HyprMXTest, ItRegistersOnceTheAdvertisingIdArrivesAndNamesThePlayerBeforeStarting) {
  // The second answer, 10 ms after the first and with another id, checks that registration happens
  // once.
  adId->functions["loadSystemAdvertisingId"].reply.statuses = {status("SYSTEM_AD_ID_LOADED", "ad-id-1234", 50),
                                                               status("SYSTEM_AD_ID_LOADED", "ad-id-other", 60)};
  auto adapter = make<ads::HyprMX>();
  EXPECT_TRUE(managers().empty()) << "not registered before the id";
  EXPECT_FALSE(adapter->supportsRewardedVideo);
  // The id came at 50 ms and the poll's answer is due at 150, so at 100 the adapter is registered
  // but still has no offers. The next advance(100) passes that point.
  advance(100);
  EXPECT_EQ(managers(), Texts{"rewardAdManager.includeAdProvider(hyprmx)"});
  EXPECT_EQ(native(), (Texts{R"(overrideFunctionKey("ad-id-1234"))", R"(initFunctionKey(***, ***))",
                             "prepareFunctionKey()"}))
      << "a second id answer changes nothing";
  EXPECT_EQ(tracked(), (Texts{"startupCheck-hyprmx", "pollRewardReady-hyprmx"}));
  EXPECT_FALSE(adapter->isRewardedVideoAvailable("replace", "replace", "replace", "replace")) << "while polling";
  advance(100);
  EXPECT_TRUE(adapter->isRewardedVideoAvailable("any", "", "", ""));
}

TEST_F(HyprMXTest, ALimitedIdGivesTheNetworkTheInstallsOwnIdNeverTheDeviceId) {
  Texts named;
  for (const char* limited : {"limited", ""}) {
    adId->functions["loadSystemAdvertisingId"].reply.statuses = {status("SYSTEM_AD_ID_LOADED", limited, 10)};
    auto adapter = make<ads::HyprMX>();
    advance(20);
    Texts sent = native();
    ASSERT_FALSE(sent.empty());
    // The id must begin with the package name, as getPackageName answers it, followed by "::"; the
    // next check keeps the getWENX answer out of it.
    EXPECT_EQ(sent[0].rfind(R"(overrideFunctionKey("com.quillfern.test::)", 0), 0u) << sent[0];
    EXPECT_EQ(sent[0].find("device-5150"), std::string::npos) << sent[0];
    named.push_back(sent[0]);
  }
  EXPECT_EQ(named[0], named[1]) << "one id for the install";
}

TEST_F(HyprMXTest, AShownOfferReportsItsOutcomeOnceAndPollsAgain) {
  struct Case {
    const char* outcome;
    const char* report;
    const char* tracked;
  };
  for (const Case& c : std::vector<Case>{
           {"onOfferCompleted", "rewardAdManager.videoSuccess()", "rewardComplete-hyprmx"},
           {"onUserOptedOut", "rewardAdManager.videoFail()", "rewardFail-hyprmx-onUserOptedOut"},
           {"onOfferCancelled", "rewardAdManager.videoFail()", "rewardFail-hyprmx-onOfferCancelled"},
           {"onNoContentAvailable", "rewardAdManager.videoFail()", "rewardFail-hyprmx-onNoContentAvailable"}}) {
    // The extension also repeats the outcome: only the first counts.
    hyprmx->functions["showFunctionKey"].reply.statuses = {status("invoke", c.outcome, 1000),
                                                           status("invoke", c.outcome, 1100)};
    auto adapter = make<ads::HyprMX>();
    advance(200);
    ASSERT_TRUE(adapter->isRewardedVideoAvailable("", "", "", ""));
    // Drops the registration and the first poll, so that the checks below count just what the show
    // causes.
    forget();
    adapter->showRewardedVideo();
    EXPECT_EQ(tracked(), Texts{"showingRewardVideo-hyprmx"});
    EXPECT_TRUE(adapter->isRewardedVideoAvailable("", "", "", "")) << "until the outcome's poll";
    // Covers both scripted outcomes, at 1000 and 1100 ms. One manager call and one new poll show
    // that the repeat was ignored.
    advance(1200);
    EXPECT_EQ(managers(), Texts{c.report}) << c.outcome;
    EXPECT_EQ(count(tracked(), c.tracked), 1u) << c.outcome;
    EXPECT_EQ(count(native(), "prepareFunctionKey()"), 1u) << c.outcome;
  }
}

TEST_F(HyprMXTest, AnOutcomeWithoutAShowOrFromElsewhereGrantsNothing) {
  // The poll's reply also carries an outcome that nobody asked for, then an empty outcome and an
  // unknown code. None of them may reach the reward manager.
  hyprmx->functions["prepareFunctionKey"].reply.statuses = {status("offersAvailable", "", 100),
                                                            status("invoke", "onOfferCompleted", 200),
                                                            status("invoke", "", 250), status("odd", "x", 260)};
  // A second extension sends the same code and level, to check that the adapter listens to its own
  // extension's events and not to matching texts from elsewhere.
  auto forger = &extension("com.quillfern.elsewhere", {"send"});
  forger->functions["send"].reply.statuses = {status("invoke", "onOfferCompleted", 10)};
  auto adapter = make<ads::HyprMX>();
  advance(300);
  auto elsewhere = qf::NativeExtension::create("com.quillfern.elsewhere");
  elsewhere->call("send");
  advance(100);
  EXPECT_EQ(managers(), Texts{"rewardAdManager.includeAdProvider(hyprmx)"});
  // Exactly one: the outcome on the adapter's own channel is logged and ignored, while the one
  // from the other extension does not reach it.
  EXPECT_EQ(count(debug(), "HyprMX: outcome onOfferCompleted ignored, no offer is showing"), 1u);
  EXPECT_TRUE(adapter->isRewardedVideoAvailable("", "", "", ""));
}

TEST_F(HyprMXTest, WithoutAnOfferAShowFailsAtOnceAndTheNetworkIsPolledAgainLater) {
  hyprmx->functions["prepareFunctionKey"].reply.statuses = {status("noOffersAvailable", "", 100)};
  auto adapter = make<ads::HyprMX>();
  advance(200);
  adapter->showRewardedVideo();
  EXPECT_EQ(managers(), (Texts{"rewardAdManager.includeAdProvider(hyprmx)", "rewardAdManager.videoFail()"}));
  EXPECT_EQ(count(tracked(), "showAttemptFail-hyprmx"), 1u);
  EXPECT_EQ(count(native(), "prepareFunctionKey()"), 1u);
  // Together with the 200 ms above this stands at 120049 ms. The no-offers answer came at 150 ms,
  // so the next poll is due at 120150; the further 102 ms reach 120151, just past it.
  advance(120000 - 200 + 49);
  EXPECT_EQ(count(native(), "prepareFunctionKey()"), 1u);
  advance(102);
  EXPECT_EQ(count(native(), "prepareFunctionKey()"), 2u) << "120000 ms after no offer";
  EXPECT_EQ(count(tracked(), "recheckFromTimer-hyprmx"), 1u);
}

TEST_F(HyprMXTest, FoundOffersArePolledAgainAfterTheLongPeriodOrSoonerAfterAResume) {
  auto adapter = make<ads::HyprMX>();
  advance(200);
  // Offers were found at 150 ms, so the long timer fires at 600150, inside this step, which ends
  // at 600200.
  advance(600000);
  EXPECT_EQ(count(native(), "prepareFunctionKey()"), 2u) << "600000 ms after offers were found";
  adapter->pause();
  adapter->resume();
  // Resuming at 600200 ms puts the short timer's poll at 720200. This step ends at 719200, before
  // it, and the next at 721200, after it.
  advance(119000);
  EXPECT_EQ(count(native(), "prepareFunctionKey()"), 2u);
  advance(2000);
  EXPECT_EQ(count(native(), "prepareFunctionKey()"), 3u) << "the short timer runs from the resume";
  // The third poll is answered at about 720300 ms, which puts the next at 1320300; this step ends
  // at 1320200. A long timer left running from the second poll would have fired near 1200250 and
  // added a fourth poll.
  advance(600000 - 1000);
  EXPECT_EQ(count(native(), "prepareFunctionKey()"), 3u) << "both timers stopped at the poll, the long one restarted";
}

TEST_F(HyprMXTest, WithoutItsExtensionTheAdapterIsNotMade) {
  qf::clearSimulatedExtensions();
  // Calls create() directly because make() would first define the extensions again. The error
  // comes out of the adapter's construction.
  EXPECT_THROW(ads::AdNetworkBase::create<ads::HyprMX>(ads::AdManagers{nullptr, ads.fake.rewardAdManager}, ads.deps()),
               std::runtime_error);
}

} // namespace
} // namespace adtest
