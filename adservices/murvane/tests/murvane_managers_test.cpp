// The mediation-extension pair over a simulated extension: set-up from
// setting `zpk`, the extension's events as the game's results, the game's own
// opt-in, currency grants and the zone change.
#include "ads/murvane/interstitial_ad_manager_murvane.hpp"
#include "ads/murvane/murvane.hpp"
#include "ads/murvane/reward_ad_manager_murvane.hpp"
#include "recording_ad_host.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/native_extension.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ads::Murvane;
using ads::RewardAdManagerMurvane;
using Texts = std::vector<std::string>;

// Also the prefix by which `native` picks this extension's calls out of the trace.
constexpr const char* ID = "com.zpk.airconnector";

// The extension's events, each as the status an extension call sends.
qf::ScriptedStatus event(const char* code, const char* level = "", std::int64_t delayMs = 0) {
  // The level text becomes the event's `param`: the grant tests put the amount there and the
  // neutral readiness events their slot name.
  return {code, level, delayMs};
}

// Holds a scripted extension and a recording host around the two managers. A test scripts
// `extension`, calls `make`, drives the managers, calls `settle` to deliver the events, then
// compares what the extension, the game and the tracker received.
class MurvaneManagersTest : public ::testing::Test {
protected:
  void SetUp() override {
    // With a manual clock, scripted delays pass when a test advances the loop, which keeps the
    // order of events fixed.
    qf::Loop::instance().useManualClock();
    // Simulated extensions are registered globally, so one left by another test must not answer
    // here.
    qf::clearSimulatedExtensions();
    // Includes the three kinds with no filters, titles or custom screen; a test that needs other
    // settings replaces this value.
    ads.fake.settings->values["zpk"] = "includeSuccess,true;includeHelper,true;includeNeutral,true";
    // Indexing by name creates each entry with a default reply, so a test needs to script just the
    // functions it cares about.
    for (const char* name : {"initialize",
                             "setSuccessAdsAutoMode",
                             "setHelperAdsAutoMode",
                             "setNeutralAdsAutoMode",
                             "filterSuccessAds",
                             "filterHelperAds",
                             "filterNeutralAds",
                             "rewardedAdSetupComplete",
                             "showSuccessAd",
                             "showHelperAd",
                             "showNeutralAd",
                             "getSuccessAdNetworkName",
                             "getHelperAdNetworkName",
                             "getNeutralAdNetworkName",
                             "doesSuccessAdProvideGUI",
                             "doesHelperAdProvideGUI",
                             "doesNeutralAdProvideGUI",
                             "showInterstitialAd",
                             "enterGameScreen",
                             "reportAchievement",
                             "setSuccessAdsVars",
                             "setHelperAdsVars",
                             "enableLocalNotificationWithDelay"})
      extension.functions[name];
    extension.functions["getSuccessAdNetworkName"].reply.result = "adcolony";
    extension.functions["getNeutralAdNetworkName"].reply.result = "vungle";
    // The neutral network depends on the filter: "secondNeutral" gets a reply of its own and other
    // arguments get the general one above, which tells a query for one slot from a query for the
    // other.
    extension.functions["getNeutralAdNetworkName"].cases = {{{"secondNeutral"}, {"unity", {}, {}}}};
  }
  void TearDown() override {
    // The managers go before the extensions are cleared, so their destructors still run with the
    // simulated extension in place.
    reward.reset();
    interstitial.reset();
    qf::clearSimulatedExtensions();
  }
  // Makes the pair as the start-up does: interstitial manager first.
  void make(bool withExtension = true) {
    // Skipping the definition leaves the managers without an extension to call, which the last
    // test relies on. Replies are scripted before this point.
    if (withExtension) qf::defineSimulatedExtension(extension);
    // The order matters because the reward manager takes its bridge from the interstitial manager
    // it is given.
    interstitial = std::make_shared<ads::InterstitialAdManagerMurvane>(ads.deps());
    reward = std::make_unique<RewardAdManagerMurvane>(ads.deps(), interstitial);
    // Drops the set-up calls from both records, so a test's expectations start with its own first
    // action.
    trace.clear();
    ads.fake.calls.clear();
  }
  void forget() {
    trace.clear();
    ads.fake.calls.clear();
  }
  // Advances well past the longest scripted delay in these tests, 200, so each pending event has
  // been delivered on return.
  void settle() { qf::Loop::instance().advance(10000); }
  // The host port's calls of one operation, by their argument.
  Texts host(const std::string& operation) const {
    // Keeps the text between the brackets: "notifyGame(rewardVideoFail)" has 27 characters, and
    // the cut starts at 11 and takes 27 - 10 - 2 = 15, giving "rewardVideoFail".
    Texts out;
    for (const std::string& call : ads.callsOf("host"))
      if (call.rfind(operation + "(", 0) == 0)
        out.push_back(call.substr(operation.size() + 1, call.size() - operation.size() - 2));
    return out;
  }
  Texts told() const { return host("notifyGame"); }
  Texts tracked() const {
    Texts out;
    // Cuts a fixed 17 characters from the front and one from the end, so it depends on the exact
    // form in which the fixture records a tracking call.
    for (const std::string& call : ads.callsOf("tracking")) out.push_back(call.substr(17, call.size() - 18));
    return out;
  }
  Texts debug() const { return host("textDebug"); }
  Texts native() const {
    Texts out;
    // Keeps the call and drops the id before it and the reply after " -> ". With a 20-character id
    // the call starts at 21, and "initialize()" comes out as its 12 characters.
    for (const std::string& line : trace.texts("native"))
      if (line.rfind(std::string(ID) + ".", 0) == 0)
        out.push_back(line.substr(std::string(ID).size() + 1, line.find(" -> ") - std::string(ID).size() - 1));
    return out;
  }
  bool has(const Texts& lines, const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // Declared before the managers and so destroyed after them, since they are built on the
  // dependencies it hands out.
  adtest::AdFixture ads;
  qf::SimulatedExtension extension{ID, {}};
  std::shared_ptr<ads::InterstitialAdManagerMurvane> interstitial;
  std::unique_ptr<RewardAdManagerMurvane> reward;
  qf::trace::Capture trace;
};

TEST_F(MurvaneManagersTest, SetUpFollowsTheSubKeysOfTheSetting) {
  struct Case {
    const char* zpk;
    Texts native;
    Texts debug;
  };
  // The cases cover what the parser and set-up must agree on: "yes" and "TRUE" do not switch
  // anything on, the first of two `includeSuccess` entries wins, a missing title arrives as null,
  // and the second neutral slot adds a filter call without an auto mode call.
  const std::vector<Case> cases = {
      {"", {"initialize()", "rewardedAdSetupComplete()"}, {}},
      {"includeSuccess,yes;customUI,TRUE", {"initialize()", "rewardedAdSetupComplete()"}, {}},
      {"customUI,true;includeSuccess,true;successFilter,gold coins;successTitle,Well done;successText,Ten coins;"
       "includeSuccess,false",
       {"initialize()", R"(filterSuccessAds(null, "gold coins"))",
        R"(setSuccessAdsAutoMode("Well done", "Ten coins", true))", "rewardedAdSetupComplete()"},
       {"RewardAdManagerMurvane::useCustomUI", "RewardAdManagerMurvane::includeSuccess",
        "RewardAdManagerMurvane::successFilter - gold coins"}},
      {"includeHelper,true;helperTitle,Stuck?;helperText,A hint;includeNeutral,true;neutralFilter,calm;"
       "includeSecondNeutral,true;secondNeutralFilter,bold;neutralText,Body",
       {"initialize()", R"(setHelperAdsAutoMode("Stuck?", "Reward:", "A hint", "OK", false))",
        R"(filterNeutralAds("firstNeutral", "calm"))", R"(setNeutralAdsAutoMode(null, "Body", false))",
        R"(filterNeutralAds("secondNeutral", "bold"))", "rewardedAdSetupComplete()"},
       {"RewardAdManagerMurvane::includeHelper", "RewardAdManagerMurvane::includeNeutral",
        "RewardAdManagerMurvane::neutralFilter - calm", "RewardAdManagerMurvane::includeSecondNeutral",
        "RewardAdManagerMurvane::secondNeutralFilter - bold"}},
  };
  qf::defineSimulatedExtension(extension);
  for (const Case& c : cases) {
    ads.fake.settings->values["zpk"] = c.zpk;
    forget();
    // Built without an interstitial manager, so each case makes its own bridge and "initialize()"
    // appears at the head of every expected list.
    RewardAdManagerMurvane manager(ads.deps(), nullptr);
    EXPECT_EQ(native(), c.native) << c.zpk;
    EXPECT_EQ(debug(), c.debug) << c.zpk;
  }
}

TEST_F(MurvaneManagersTest, AWatchedAdCompletesThenDismissesAndAClosedOneFailsOnce) {
  // The grant comes at 100 and the close at 200, the order in which a close counts as a watched
  // ad.
  extension.functions["showSuccessAd"].reply.statuses = {event("onSuccessRewardGranted", "", 100),
                                                         event("onSuccessRewardedAdDismissed", "", 200)};
  extension.functions["showHelperAd"].reply.statuses = {event("onHelperRewardedAdDismissed", "", 100)};
  extension.functions["showNeutralAd"].reply.statuses = {event("onNeutralRewardedAdFailed", "", 100),
                                                         event("onNeutralRewardedAdDismissed", "", 200)};
  make();
  // Needed before the unfiltered request, which takes its kind from this call.
  reward->isRewardedVideoAvailable("achievement", "Bonus", "replace", "replace");
  // No opt-in function was supplied, so the ad shows straight away whatever the extension says
  // about its own screen.
  reward->requestRewardedVideo();
  settle();
  EXPECT_EQ(told(), (Texts{"rewardVideoComplete", "rewardVideoDismissed"}));
  EXPECT_TRUE(has(tracked(), "rewardComplete-murvane-achieve"));
  EXPECT_TRUE(has(tracked(), "rewardDismissed-murvane-achieve"));

  ads.fake.calls.clear();
  reward->isRewardedVideoAvailable("help", "Stuck", "replace", "replace");
  reward->requestRewardedVideo();
  settle();
  EXPECT_EQ(told(), Texts{"rewardVideoFail"}) << "closed before its reward";

  ads.fake.calls.clear();
  // The filtered request names its kind itself, so no availability check comes first.
  reward->requestRewardedVideoFiltered("standard", std::nullopt);
  settle();
  EXPECT_EQ(told(), (Texts{"rewardVideoFail", "rewardVideoFail"})) << "failed, then also closed";
  // The exact list also proves that no opt-in statistics are tracked when the game has no opt-in
  // of its own.
  EXPECT_EQ(tracked(), (Texts{"requestRewardedVideoFiltered-standard-null", "rewardFail-murvane-standard",
                              "rewardDismissed-murvane-standard"}));
}

TEST_F(MurvaneManagersTest, EachKindsGrantIsTrackedUnderItsOwnName) {
  extension.functions["showSuccessAd"].reply.statuses = {event("onSuccessRewardGranted", "", 10)};
  extension.functions["showHelperAd"].reply.statuses = {event("onHelperRewardGranted", "", 10)};
  extension.functions["showNeutralAd"].reply.statuses = {event("onNeutralRewardGranted", "", 10)};
  make();
  for (const char* kind : {"achievement", "help", "standard"}) {
    // Each kind is settled before the next starts, so the grants arrive in the order of the loop.
    reward->requestRewardedVideoFiltered(kind, std::nullopt);
    settle();
  }
  EXPECT_EQ(told(), (Texts{"rewardVideoComplete", "rewardVideoComplete", "rewardVideoComplete"}));
  Texts completions;
  // The requests are tracked as well, so the completions are picked out by their prefix before
  // comparing.
  for (const std::string& name : tracked())
    if (name.rfind("rewardComplete-", 0) == 0) completions.push_back(name);
  // The help kind completes under a name ending in helper, though its dismissed and failed names
  // end in help. Reports keyed on these names depend on that spelling.
  EXPECT_EQ(completions, (Texts{"rewardComplete-murvane-achieve", "rewardComplete-murvane-helper",
                                "rewardComplete-murvane-standard"}));
}

TEST_F(MurvaneManagersTest, RequestsAskTheKindsOwnFilterAndRecordTheNetworkThatWillShow) {
  make();
  struct Case {
    std::function<void()> request;
    Texts native;
  };
  // Each case lists three calls in order: the network name, the opt-in question and the show. The
  // filters may differ between them: the unfiltered standard request asks the opt-in question with
  // null, and achievement with "gold" asks the network with null. An unknown kind makes no call.
  const std::vector<Case> cases = {
      {[&] {
         reward->isRewardedVideoAvailable("standard", "t", "replace", "replace");
         reward->requestRewardedVideo();
       },
       {R"(getNeutralAdNetworkName("firstNeutral"))", "doesNeutralAdProvideGUI(null)",
        R"(showNeutralAd("neutral", "firstNeutral"))"}},
      {[&] { reward->requestRewardedVideoFiltered("standard", "secondNeutral"); },
       {R"(getNeutralAdNetworkName("secondNeutral"))", R"(doesNeutralAdProvideGUI("secondNeutral"))",
        R"(showNeutralAd("neutral", "secondNeutral"))"}},
      {[&] { reward->requestRewardedVideoFiltered("achievement", "gold"); },
       {"getSuccessAdNetworkName(null)", R"(doesSuccessAdProvideGUI("gold"))", R"(showSuccessAd("success", "gold"))"}},
      {[&] { reward->requestRewardedVideoFiltered("help", std::nullopt); },
       {"getHelperAdNetworkName(null)", "doesHelperAdProvideGUI(null)", R"(showHelperAd("helper", null))"}},
      {[&] { reward->requestRewardedVideoFiltered("bonus", "x"); }, {}},
  };
  // The cases share one manager. That works because each sets its own kind before requesting and
  // the records are cleared between them.
  for (const Case& c : cases) {
    forget();
    c.request();
    EXPECT_EQ(native(), c.native);
  }
}

TEST_F(MurvaneManagersTest, AvailabilityFollowsTheExtensionsEventsPerKindAndNeutralSlot) {
  // The helper kind is reported ready and then unavailable, so the later event must win. Both
  // neutral slots become ready under their own names.
  extension.functions["rewardedAdSetupComplete"].reply.statuses = {
      event("onSuccessRewardedAdReady"), event("onNeutralRewardedAdReady", "firstNeutral"),
      event("onNeutralRewardedAdReady", "secondNeutral"), event("onHelperRewardedAdReady"),
      event("onHelperRewardedAdUnavailable")};
  make();
  // The readiness events are queued during set-up and need the clock to move before the flags
  // change.
  settle();
  EXPECT_TRUE(reward->isRewardedVideoAvailable("achievement", "replace", "replace", "replace"));
  EXPECT_FALSE(reward->isRewardedVideoAvailable("help", "replace", "replace", "replace"));
  EXPECT_FALSE(reward->isRewardedVideoAvailable("replace", "replace", "replace", "replace"));
  // Acts on "replace", the type stored by the check just above. The request is tracked even though
  // no kind matches it.
  reward->requestRewardedVideo();
  EXPECT_EQ(tracked().back(), "requestRewardedVideo-replace");
  EXPECT_EQ(native(), Texts{}) << "an unknown kind shows nothing";

  // Shows through the second slot while both slots are ready, to separate the flag a show clears
  // from the flag that slot reads.
  reward->requestRewardedVideoFiltered("standard", "secondNeutral");
  EXPECT_FALSE(reward->isRewardedVideoAvailableFiltered("standard", std::nullopt))
      << "a show through the second slot clears the first slot's flag";
  EXPECT_FALSE(reward->isRewardedVideoAvailableFiltered("standard", "firstNeutral"));
  EXPECT_TRUE(reward->isRewardedVideoAvailableFiltered("standard", "secondNeutral"));
  // A filter that names neither slot falls to the second slot's flag, still set by its ready
  // event.
  EXPECT_TRUE(reward->isRewardedVideoAvailableFiltered("standard", "any other"));
  EXPECT_FALSE(reward->isRewardedVideoAvailable("standard", "t", "o", "c")) << "always the first slot";
  // For kinds other than standard the filter plays no part in availability.
  EXPECT_TRUE(reward->isRewardedVideoAvailableFiltered("achievement", "whatever"));
  EXPECT_TRUE(has(debug(), "onNeutralRewardedAdReady-secondNeutral"));
}

TEST_F(MurvaneManagersTest, TheGamesOwnOptInIsAskedWhenTheAdBringsNoneAndShowsOnlyOnYes) {
  // Gives the help kind its own opt-in screen, so one test covers both branches: achievement goes
  // through the game and help does not.
  extension.functions["doesHelperAdProvideGUI"].reply.result = true;
  make();
  Texts asked;
  reward->supplyRewardUI(qf::Function([&](const qf::List& args) {
    asked.push_back(args.at(0).toString() + "/" + args.at(1).toString());
    return qf::Value();
  }));
  // Stores the title "Level up", which the game's function must receive as its second argument.
  reward->isRewardedVideoAvailable("achievement", "Level up", "replace", "replace");
  forget();
  ads.fake.calls.clear();
  reward->requestRewardedVideo();
  EXPECT_EQ(asked, Texts{"achievement/Level up"});
  // The network is asked twice: first for the provider kept for later statistics, then under the
  // filter the show would use. No show call may appear yet.
  EXPECT_EQ(native(),
            (Texts{"getSuccessAdNetworkName(null)", "doesSuccessAdProvideGUI(null)", "getSuccessAdNetworkName(null)"}))
      << "nothing shows before the game answers";
  EXPECT_EQ(tracked(), (Texts{"requestRewardedVideo-achievement", "rewardStats-showCustomOptIn-adcolony",
                              "rewardStats-showCustomOptIn-achievement-adcolony"}));

  ads.fake.calls.clear();
  reward->customOptIn(false);
  reward->customOptInFiltered(false, "gold");
  // Both refusals track the same two names. The filter "gold" is left out of them, and the
  // provider is the one stored by the earlier request.
  EXPECT_EQ(tracked(), (Texts{"rewardStats-customOptOut-adcolony", "rewardStats-customOptOut-achievement-adcolony",
                              "rewardStats-customOptOut-adcolony", "rewardStats-customOptOut-achievement-adcolony"}));
  forget();
  reward->customOptInFiltered(true, "gold");
  // The yes goes straight to the show call without asking the network or the opt-in question
  // again.
  EXPECT_EQ(native(), Texts{R"(showSuccessAd("success", "gold"))"});
  EXPECT_TRUE(has(debug(), "rewardStats-customOptInFiltered-adcolony"));

  forget();
  reward->isRewardedVideoAvailable("help", "Stuck", "replace", "replace");
  reward->requestRewardedVideo();
  // The count stays at one from the achievement request, so the game was not asked about the help
  // ad.
  EXPECT_EQ(asked.size(), 1u) << "an ad with its own opt-in screen shows at once";
  EXPECT_TRUE(has(native(), R"(showHelperAd("helper", null))"));
}

TEST_F(MurvaneManagersTest, EveryShowForgetsAnEarlierGrantSoALaterCloseWithoutOneFails) {
  // The replies differ by filter: a show without one grants and closes, while a show with "again"
  // only closes.
  extension.functions["showSuccessAd"].cases = {
      {{"success", nullptr},
       {{}, {}, {event("onSuccessRewardGranted", "", 10), event("onSuccessRewardedAdDismissed", "", 20)}}},
      {{"success", "again"}, {{}, {}, {event("onSuccessRewardedAdDismissed", "", 10)}}}};
  make();
  reward->supplyRewardUI(qf::Function([](const qf::List&) { return qf::Value(); }));
  reward->isRewardedVideoAvailable("achievement", "t", "replace", "replace");
  // An opt-in can come without a request, since the kind was stored by the availability check.
  reward->customOptIn(true);
  settle();
  EXPECT_EQ(told(), (Texts{"rewardVideoComplete", "rewardVideoDismissed"}));
  ads.fake.calls.clear();
  // The game opts in again without a new request; this ad closes unrewarded.
  reward->customOptInFiltered(true, "again");
  settle();
  EXPECT_EQ(told(), Texts{"rewardVideoFail"});
}

TEST_F(MurvaneManagersTest, OnlyAWholeNonNegativeAmountReachesTheCurrencyFunction) {
  // Pairs each event text with what the function should receive, nullptr meaning dropped. Zero
  // passes; 99999999999 is dropped because it exceeds the 32-bit limit of 2147483647.
  const std::vector<std::pair<const char*, const char*>> grants = {
      {"25", "25"},       {"0", "0"},      {"2.5", nullptr},         {"-3", nullptr}, {"", nullptr},
      {"12abc", nullptr}, {"+4", nullptr}, {"99999999999", nullptr}, {"NaN", nullptr}};
  std::vector<qf::ScriptedStatus> statuses;
  for (auto [param, _] : grants) statuses.push_back(event("onVirtualCurrencyGranted", param));
  // The grants are attached to the call that `showCurrencyOffer` makes, so opening the offer is
  // what sets them off.
  extension.functions["reportAchievement"].reply.statuses = statuses;
  make();
  Texts granted;
  reward->listenForCurrencyEvent(qf::Function([&](const qf::List& args) {
    granted.push_back(args.at(0).debugString());
    return qf::Value();
  }));
  reward->showCurrencyOffer();
  settle();
  Texts expected;
  for (auto [param, amount] : grants)
    if (amount) expected.push_back(amount);
  EXPECT_EQ(granted, expected);
  Texts logged = debug();
  // Nine grants less the two valid ones, "25" and "0", leaves seven drops, each with its own log
  // line.
  EXPECT_EQ(
      std::count(logged.begin(), logged.end(), "RewardAdManagerMurvane::currencyGranted dropped: not a whole amount"),
      7);
  EXPECT_TRUE(has(logged, "RewardAdManagerMurvane::currencyGranted::2.5"));
  EXPECT_TRUE(has(native(), R"(reportAchievement("offer_wall"))"));
}

TEST_F(MurvaneManagersTest, TheZoneChangeJoinsTheZoneUnquotedForTheTwoPlacementsItKnows) {
  make();
  reward->changeMediabrixZone("achievement", "Done", "Coins", true, "42");
  // The auto mode call must come before the variables. The zone 42 stands in the text without
  // quotes, and a space follows the closing brace.
  EXPECT_EQ(native(), (Texts{R"(setSuccessAdsAutoMode("Done", "Coins", true))",
                             R"(setSuccessAdsVars("mediabrix", "{ \"zone\": 42 } "))"}));
  // Pins the spacing: two characters up to the quoted name, six for it, two for the colon and
  // space, two for 42, and three for the closing space, brace and space make 15.
  EXPECT_EQ(std::string("{ \"zone\": 42 } ").size(), 15u);
  forget();
  reward->changeMediabrixZone("help", "Stuck", "Hint", false, "z1");
  // A zone that is not a number is joined the same way, so z1 also appears without quotes.
  EXPECT_EQ(native(), (Texts{R"(setHelperAdsAutoMode("Stuck", "Reward:", "Hint", "OK", false))",
                             R"(setHelperAdsVars("mediabrix", "{ \"zone\": z1 } "))"}));
  forget();
  reward->changeMediabrixZone("standard", "a", "b", false, "7");
  // The standard placement reaches the log but not the extension.
  EXPECT_EQ(native(), Texts{});
  EXPECT_EQ(debug(), Texts{"RewardAdManagerMurvane::changeMediabrixZone - standard a b 7 false"});
}

TEST_F(MurvaneManagersTest, InterstitialsAreTheExtensionsAndTheGameHearsOnlyWhatItReports) {
  // The events are sent by the extension but heard through the reward manager's listeners, which
  // forward them to the interstitial manager.
  extension.functions["showInterstitialAd"].cases = {
      {{}, {{}, {}, {event("onInterstitialAdsAvailable", "", 10), event("onInterstitialAdDismissed", "", 20)}}}};
  // Lets `reportGameState` trigger a failure, so the failed event is tested without a second show.
  extension.functions["enterGameScreen"].reply.statuses = {event("onInterstitialAdFailed", "", 10)};
  make();
  interstitial->showAd("level_end", false);
  EXPECT_EQ(native(), Texts{"showInterstitialAd()"});
  EXPECT_EQ(told(), Texts{}) << "nothing before the extension reports";
  settle();
  // The availability event at 10 tells the game nothing; only the dismissal at 20 does.
  EXPECT_EQ(told(), Texts{"interstitialDismissed"});
  reward->reportGameState("main_menu");
  settle();
  // The record was not cleared in between, so the earlier dismissal still leads the list.
  EXPECT_EQ(told(), (Texts{"interstitialDismissed", "interstitialFailed"}));
  EXPECT_TRUE(has(native(), R"(enterGameScreen("main_menu", true))"));
  EXPECT_TRUE(has(debug(), "RewardAdManagerMurvane::reportGameState - main_menu"));
}

TEST_F(MurvaneManagersTest, WithoutTheExtensionNothingIsAvailableShownOrTold) {
  // No extension is defined, and `SetUp` has cleared any left from before.
  make(false);
  EXPECT_FALSE(reward->isRewardedVideoAvailable("achievement", "t", "o", "c"));
  // The request still runs its whole path to the show call; with no extension behind the bridge,
  // no event comes back and the game hears nothing.
  reward->requestRewardedVideo();
  reward->requestRewardedVideoFiltered("standard", std::nullopt);
  interstitial->showAd("main_menu", true);
  reward->enableLocalNotificationWithDelay("Back", "Soon", 90);
  settle();
  EXPECT_EQ(told(), Texts{});
  EXPECT_EQ(native(), Texts{});
}

} // namespace
