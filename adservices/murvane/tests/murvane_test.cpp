// The mediation-extension bridge against a simulated extension: each
// operation is one native call of its own name with its arguments as given
// (absent texts as null, flags and integers as such), and the extension's
// status events reach the registered dispatcher as they come.
#include "ads/murvane/murvane.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/native_extension.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using ads::Murvane;
using ads::MurvaneEvent;
using Texts = std::vector<std::string>;

// The name the simulated extension is defined under; it also starts every expected trace line, as
// in "com.zpk.airconnector.initialize() -> null".
constexpr const char* ID = "com.zpk.airconnector";

// The whole function set of the simulated extension: 53 names. A name added here also needs a case
// in the table of the argument test, which checks that the two sizes agree.
const Texts ALL_FUNCTIONS = {"initialize",
                             "setSuccessAdsVars",
                             "setHelperAdsVars",
                             "setNeutralAdsVars",
                             "loadSuccessAd",
                             "loadHelperAd",
                             "loadNeutralAd",
                             "setSuccessAdsAutoMode",
                             "setHelperAdsAutoMode",
                             "setNeutralAdsAutoMode",
                             "showSuccessAd",
                             "showHelperAd",
                             "showNeutralAd",
                             "filterSuccessAds",
                             "filterHelperAds",
                             "filterNeutralAds",
                             "getSuccessAdNetworkName",
                             "getHelperAdNetworkName",
                             "getNeutralAdNetworkName",
                             "getSuccessAdNetworkType",
                             "getHelperAdNetworkType",
                             "getNeutralAdNetworkType",
                             "getSuccessAdNetworkTags",
                             "getHelperAdNetworkTags",
                             "getNeutralAdNetworkTags",
                             "doesSuccessAdProvideGUI",
                             "doesHelperAdProvideGUI",
                             "doesNeutralAdProvideGUI",
                             "showInterstitialAd",
                             "rewardedAdSetupComplete",
                             "enterGameScreen",
                             "leaveGameScreen",
                             "reportAchievement",
                             "promptIncentive",
                             "isIncentiveRewardGranted",
                             "reportPurchase",
                             "reportAttribution",
                             "showMoreGames",
                             "showNewsletter",
                             "showActuallyFreeGames",
                             "suspendAdsForHours",
                             "enableLocalNotification",
                             "enableLocalNotificationWithDelay",
                             "disableLocalNotification",
                             "arePushNotificationsAvailable",
                             "setPushNotificationsChannel",
                             "enablePushNotifications",
                             "disablePushNotifications",
                             "arePushNotificationsEnabled",
                             "showMultiplayerWall",
                             "updateMultiplayerScore",
                             "completeMultiplayerGame",
                             "cancelMultiplayerGame"};

// Records the type and param of every event it is sent.
struct Heard {
  // Shared, because the same dispatcher is handed to the bridge while this recorder keeps
  // listening on it.
  std::shared_ptr<qf::EventDispatcher> dispatcher = std::make_shared<qf::EventDispatcher>();
  // One text for each event: its type, a space, its param. An empty param leaves the space at the
  // end, so the expected text is then "onSuccessRewardGranted " and not the bare type.
  Texts events;
  // The handler keeps a plain pointer to this recorder, so a Heard must neither move nor die while
  // its dispatcher can still send. Types not listened for leave no record, so a test must name
  // each type it wants to see or rule out.
  void listen(const std::string& type) {
    dispatcher->on(type, [this](qf::Event& e) {
      // The cast gives null for an event of another class. That case is recorded as a text of its
      // own, so a wrong class shows up in the comparison instead of crashing the handler.
      auto* event = e.as<MurvaneEvent>();
      events.push_back(event ? event->type() + " " + event->param : "not a MurvaneEvent");
    });
  }
};

// Gives each test a manual clock, an empty set of simulated extensions and a trace capture. A test
// that wants the extension must call defineExtension before it makes a bridge, because
// construction is when the bridge looks for it and initialises it.
class MurvaneTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Time passes only as a test advances it, so status events with a delay arrive at known points
    // and no test has to sleep.
    qf::Loop::instance().useManualClock();
    // The definitions live outside the fixture, so they are cleared on both sides of a test: here
    // against leftovers from earlier code, and in TearDown so that nothing leaks into the next
    // one.
    qf::clearSimulatedExtensions();
  }
  void TearDown() override {
    qf::clearSimulatedExtensions();
  }
  // Every function answers null; `change` adjusts some before the set is defined.
  void defineExtension(const std::function<void(qf::SimulatedExtension&)>& change = {}) {
    qf::SimulatedExtension extension{ID, {}};
    // Naming the key is enough to create an entry with a default reply, which answers null, sends
    // no status and raises no error.
    for (const std::string& name : ALL_FUNCTIONS) extension.functions[name];
    // Has to come before the definition, since the set is moved away on the next line. An empty
    // `change` is skipped, which leaves every function on its default reply.
    if (change) change(extension);
    qf::defineSimulatedExtension(std::move(extension));
  }
  // The native calls traced since the capture began or was last cleared, one text for each call
  // with its arguments and result.
  Texts native() const { return trace.texts("native"); }
  // A member, so it is already capturing when a test body constructs its bridge; that is how the
  // initialize line is caught.
  qf::trace::Capture trace;
};

TEST_F(MurvaneTest, WithoutTheExtensionEveryOperationYieldsItsFallbackAndNoEventArrives) {
  auto bridge = std::make_shared<Murvane>();
  EXPECT_FALSE(bridge->hasContext());
  Heard heard;
  heard.listen(MurvaneEvent::MURVANE_SUCCESS_REWARD_GRANTED);
  bridge->setEventDispatcher(heard.dispatcher);
  EXPECT_EQ(bridge->getSuccessAdNetworkName(std::nullopt), std::nullopt);
  EXPECT_FALSE(bridge->doesNeutralAdProvideGUI("firstNeutral"));
  EXPECT_FALSE(bridge->arePushNotificationsEnabled());
  bridge->showInterstitialAd();
  // Lets a full second of manual time pass, so that an event merely waiting on a delay would have
  // shown itself before the checks.
  qf::Loop::instance().advance(1000);
  // Four operations have run by now, yet the trace holds this one line: the missing extension is
  // noted once and not again for each operation.
  EXPECT_EQ(native(), Texts{"com.zpk.airconnector absent"}) << "nothing is called";
  EXPECT_TRUE(heard.events.empty());
}

TEST_F(MurvaneTest, MadeItInitialisesTheExtension) {
  defineExtension();
  Murvane bridge;
  EXPECT_TRUE(bridge.hasContext());
  // Comparing the whole list also proves that construction makes no native call besides
  // initialize.
  EXPECT_EQ(native(), Texts{"com.zpk.airconnector.initialize() -> null"});
}

// Runs each operation on its own and compares the complete trace line, so a wrong name, a swapped
// argument, a changed value or an extra call fails the case.
TEST_F(MurvaneTest, EachOperationCallsItsNativeFunctionWithItsArgumentsAsTheyAre) {
  defineExtension();
  auto bridge = std::make_shared<Murvane>();
  Murvane& b = *bridge;
  // Stands for a missing text, so the table shows at a glance which arguments must come out as
  // null.
  const std::nullopt_t absent = std::nullopt;
  // `expected` is the call as the trace writes it, without the extension's name in front and the
  // result behind; the loop adds both.
  struct Case {
    std::function<void()> call;
    const char* expected;
  };
  // The first case carries quotes and a trailing space on purpose: the JSON text must pass through
  // unparsed and untrimmed, and the trace writes its inner quotes with backslashes. Other cases
  // cover null in different positions, both flags, a fraction (1.99) and a negative integer (-3).
  const std::vector<Case> cases = {
      {[&] { b.setSuccessAdsVars("mediabrix", "{ \"zone\": 4 } "); },
       R"(setSuccessAdsVars("mediabrix", "{ \"zone\": 4 } "))"},
      {[&] { b.setHelperAdsVars("n", "v"); }, R"(setHelperAdsVars("n", "v"))"},
      {[&] { b.setNeutralAdsVars(absent, "v"); }, R"(setNeutralAdsVars(null, "v"))"},
      {[&] { b.loadSuccessAd("a", "r", true); }, R"(loadSuccessAd("a", "r", true))"},
      {[&] { b.loadHelperAd("c", "e", "r", "b", false); }, R"(loadHelperAd("c", "e", "r", "b", false))"},
      {[&] { b.loadNeutralAd("c", absent, true); }, R"(loadNeutralAd("c", null, true))"},
      {[&] { b.setSuccessAdsAutoMode(absent, "r", false); }, R"(setSuccessAdsAutoMode(null, "r", false))"},
      {[&] { b.setHelperAdsAutoMode("c", "Reward:", "t", "OK", true); },
       R"(setHelperAdsAutoMode("c", "Reward:", "t", "OK", true))"},
      {[&] { b.setNeutralAdsAutoMode("c", "b", false); }, R"(setNeutralAdsAutoMode("c", "b", false))"},
      {[&] { b.showSuccessAd("success", absent); }, R"(showSuccessAd("success", null))"},
      {[&] { b.showHelperAd("helper", "f"); }, R"(showHelperAd("helper", "f"))"},
      {[&] { b.showNeutralAd("neutral", absent); }, R"(showNeutralAd("neutral", null))"},
      {[&] { b.filterSuccessAds(absent, "k"); }, R"(filterSuccessAds(null, "k"))"},
      {[&] { b.filterHelperAds(absent, "k"); }, R"(filterHelperAds(null, "k"))"},
      {[&] { b.filterNeutralAds("secondNeutral", "k"); }, R"(filterNeutralAds("secondNeutral", "k"))"},
      {[&] { b.getSuccessAdNetworkName(absent); }, R"(getSuccessAdNetworkName(null))"},
      {[&] { b.getHelperAdNetworkName("f"); }, R"(getHelperAdNetworkName("f"))"},
      {[&] { b.getNeutralAdNetworkName("firstNeutral"); }, R"(getNeutralAdNetworkName("firstNeutral"))"},
      {[&] { b.getSuccessAdNetworkType("f"); }, R"(getSuccessAdNetworkType("f"))"},
      {[&] { b.getHelperAdNetworkType("f"); }, R"(getHelperAdNetworkType("f"))"},
      {[&] { b.getNeutralAdNetworkType("f"); }, R"(getNeutralAdNetworkType("f"))"},
      {[&] { b.getSuccessAdNetworkTags("f"); }, R"(getSuccessAdNetworkTags("f"))"},
      {[&] { b.getHelperAdNetworkTags("f"); }, R"(getHelperAdNetworkTags("f"))"},
      {[&] { b.getNeutralAdNetworkTags("f"); }, R"(getNeutralAdNetworkTags("f"))"},
      {[&] { b.doesSuccessAdProvideGUI(absent); }, R"(doesSuccessAdProvideGUI(null))"},
      {[&] { b.doesHelperAdProvideGUI("f"); }, R"(doesHelperAdProvideGUI("f"))"},
      {[&] { b.doesNeutralAdProvideGUI("f"); }, R"(doesNeutralAdProvideGUI("f"))"},
      {[&] { b.showInterstitialAd(); }, R"(showInterstitialAd())"},
      {[&] { b.rewardedAdSetupComplete(); }, R"(rewardedAdSetupComplete())"},
      {[&] { b.enterGameScreen("main_menu", true); }, R"(enterGameScreen("main_menu", true))"},
      {[&] { b.leaveGameScreen(); }, R"(leaveGameScreen())"},
      {[&] { b.reportAchievement("offer_wall"); }, R"(reportAchievement("offer_wall"))"},
      {[&] { b.promptIncentive("i", "t"); }, R"(promptIncentive("i", "t"))"},
      {[&] { b.isIncentiveRewardGranted("i"); }, R"(isIncentiveRewardGranted("i"))"},
      {[&] { b.reportPurchase("p", 1.99); }, R"(reportPurchase("p", 1.99))"},
      {[&] { b.reportAttribution("v", "u"); }, R"(reportAttribution("v", "u"))"},
      {[&] { b.showMoreGames(); }, R"(showMoreGames())"},
      {[&] { b.showNewsletter(); }, R"(showNewsletter())"},
      {[&] { b.showActuallyFreeGames(); }, R"(showActuallyFreeGames())"},
      {[&] { b.suspendAdsForHours(12); }, R"(suspendAdsForHours(12))"},
      {[&] { b.enableLocalNotification("m"); }, R"(enableLocalNotification("m"))"},
      {[&] { b.enableLocalNotificationWithDelay("Back", "Soon", 90); },
       R"(enableLocalNotificationWithDelay("Back", "Soon", 90))"},
      {[&] { b.disableLocalNotification(); }, R"(disableLocalNotification())"},
      {[&] { b.arePushNotificationsAvailable(); }, R"(arePushNotificationsAvailable())"},
      {[&] { b.setPushNotificationsChannel("news"); }, R"(setPushNotificationsChannel("news"))"},
      {[&] { b.enablePushNotifications(); }, R"(enablePushNotifications())"},
      {[&] { b.disablePushNotifications(); }, R"(disablePushNotifications())"},
      {[&] { b.arePushNotificationsEnabled(); }, R"(arePushNotificationsEnabled())"},
      {[&] { b.showMultiplayerWall(); }, R"(showMultiplayerWall())"},
      {[&] { b.updateMultiplayerScore(-3); }, R"(updateMultiplayerScore(-3))"},
      {[&] { b.completeMultiplayerGame(420); }, R"(completeMultiplayerGame(420))"},
      {[&] { b.cancelMultiplayerGame(); }, R"(cancelMultiplayerGame())"},
  };
  // 52 cases and initialize make the 53 names. It is an assertion that ends the test, so a
  // function added to the list without a case is noticed before the loop runs.
  ASSERT_EQ(cases.size() + 1, ALL_FUNCTIONS.size()) << "initialize is the bridge's own";
  for (const Case& c : cases) {
    // Leaves only the coming call in the trace; on the first round this also drops the initialize
    // line from construction.
    trace.clear();
    c.call();
    // For showMoreGames the full text is "com.zpk.airconnector.showMoreGames() -> null". The list
    // must have exactly this one entry.
    EXPECT_EQ(native(), Texts{std::string(ID) + "." + c.expected + " -> null"});
  }
}

TEST_F(MurvaneTest, ResultsAreReadAsTextOrFlagAndNativeErrorsReachTheCaller) {
  defineExtension([](qf::SimulatedExtension& e) {
    e.functions["getSuccessAdNetworkName"].reply.result = "adcolony";
    // A number behind a text getter, to pin that it is written out as "7" and not turned into
    // null.
    e.functions["getHelperAdNetworkName"].reply.result = 7;
    e.functions["doesSuccessAdProvideGUI"].reply.result = true;
    // A text behind a flag getter: "yes" must read as true although it is no flag.
    e.functions["doesHelperAdProvideGUI"].reply.result = "yes";
    e.functions["showHelperAd"].reply.error = "no helper network";
    // The extension is present but lacks this one function. That must throw, unlike a wholly
    // absent extension, where operations quietly yield their fallbacks.
    e.functions.erase("leaveGameScreen");
  });
  auto bridge = std::make_shared<Murvane>();
  Murvane& b = *bridge;
  EXPECT_EQ(b.getSuccessAdNetworkName(std::nullopt), "adcolony");
  EXPECT_EQ(b.getHelperAdNetworkName(std::nullopt), "7");
  EXPECT_EQ(b.getNeutralAdNetworkName(std::nullopt), std::nullopt) << "a function that returns nothing gives null";
  EXPECT_TRUE(b.doesSuccessAdProvideGUI(std::nullopt));
  EXPECT_TRUE(b.doesHelperAdProvideGUI(std::nullopt));
  // This function still has its default null reply, which reads as false for a flag where the text
  // getter above gives no value.
  EXPECT_FALSE(b.doesNeutralAdProvideGUI(std::nullopt));
  EXPECT_THROW(b.showHelperAd("helper", std::nullopt), qf::NativeExtensionError);
  EXPECT_THROW(b.leaveGameScreen(), qf::NativeExtensionError) << "a function the extension lacks";
}

TEST_F(MurvaneTest, StatusEventsReachOnlyTheLastDispatcherAndNoneIsKeptForALaterOne) {
  defineExtension([](qf::SimulatedExtension& e) {
    // Each status is its code, its param and its delay in milliseconds from the call. With delay 0
    // this one is due as soon as the loop next advances.
    e.functions["rewardedAdSetupComplete"].reply.statuses = {{"onNeutralRewardedAdReady", "secondNeutral", 0}};
    e.functions["showSuccessAd"].reply.statuses = {
        {"onSuccessRewardGranted", "", 100}, {"onSuccessRewardedAdDismissed", "", 200}, {"onSomethingNew", "x", 300}};
  });
  auto bridge = std::make_shared<Murvane>();
  Murvane& b = *bridge;
  Heard early, first, last;
  // All three listen for the same four types, so an empty list means that the dispatcher got none
  // of them, not that nobody listened.
  for (Heard* h : {&early, &first, &last})
    for (const char* type :
         {MurvaneEvent::MURVANE_NEUTRAL_REWARDED_AD_READY, MurvaneEvent::MURVANE_SUCCESS_REWARD_GRANTED,
          MurvaneEvent::MURVANE_SUCCESS_REWARDED_AD_DISMISSED, "onSomethingNew"})
      h->listen(type);
  // Called while no dispatcher is set; the advance after it delivers the status to nobody.
  b.rewardedAdSetupComplete();
  qf::Loop::instance().advance(10);
  b.setEventDispatcher(early.dispatcher);
  // A second advance gives an event that had been kept the chance to reach the new dispatcher.
  qf::Loop::instance().advance(10);
  EXPECT_TRUE(early.events.empty()) << "the event before any dispatcher was dropped";

  b.setEventDispatcher(first.dispatcher);
  // Replaces the first dispatcher rather than joining it, which the empty `first` at the end
  // confirms.
  b.setEventDispatcher(last.dispatcher);
  b.showSuccessAd("success", std::nullopt);
  // At 150 ms the status due at 100 has arrived and the one due at 200 has not.
  qf::Loop::instance().advance(150);
  EXPECT_EQ(last.events, Texts{"onSuccessRewardGranted "});
  // Brings the time since the call to 350 ms, past the remaining statuses at 200 and 300.
  qf::Loop::instance().advance(200);
  EXPECT_EQ(last.events, (Texts{"onSuccessRewardGranted ", "onSuccessRewardedAdDismissed ", "onSomethingNew x"}))
      << "in order, a code outside the constants too";
  EXPECT_TRUE(first.events.empty());
}

} // namespace
