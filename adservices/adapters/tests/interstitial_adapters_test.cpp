// The interstitial adapters over simulated SDKs: what each asks of its SDK,
// and which of its SDK's answers send the manager to the next network.
#include "adapter_fixture.hpp"

#include "ads/adapters/interstitial_adapters.hpp"

#include "qf/input_events.hpp"
#include "qf/stage.hpp"

#include <algorithm>
#include <functional>

namespace adtest {
namespace {

// Compared as whole text with what managers() returns, so an expected list of just this entry also
// rules out a second backup or a registration beside it.
constexpr const char* BACKUP = "interstitialAdManager.showBackupAd()";
using Maker = std::function<std::shared_ptr<ads::AdNetworkBase>()>;
using Script = std::function<void(qf::SimulatedExtension&)>;

// Gives the adapters below their settings before one is made, since the start-up test expects the
// keys to reach the SDK while the adapter is being made. The tests then define a simulated SDK,
// make the adapter, and read back the recorded calls.
class InterstitialAdaptersTest : public AdapterTest {
protected:
  void SetUp() override {
    AdapterTest::SetUp();
    auto& s = ads.fake.settings->values;
    s["adm"] = "ca-app-unit-7";
    s["aps"] = "zone-3";
    s["apn"] = "appnext-key";
    s["loo"] = "loopme-key";
    s["fus"] = "fuse-key";
    s["gho"] = "gamehouse-id";
    s["cbi"] = "cb-app";
    s["cbs"] = "cb-sig";
    s["zap"] = "heyzap-key";
    s["mco"] = "MC0";
    // One setting that carries two values: pairs are split by a semicolon, and a name from its
    // value by a comma. The start-up test expects init to receive handle-1 and secret-2 from it,
    // without the names.
    s["xpl"] = "appHandle,handle-1;appSecret,secret-2";
  }
  // Returns a function and makes nothing yet, so a table row can name its adapter before the row's
  // SDK is defined. The cast to the base type lets one table hold unrelated adapter classes. The
  // function captures the fixture and must not outlive the test.
  template <class Adapter> Maker maker() {
    return [this] { return std::static_pointer_cast<ads::AdNetworkBase>(make<Adapter>()); };
  }
};

// Runs each row twice: once with its SDK defined, to check the start-up calls, the name and the
// registration, and once with the SDK removed, to check that a failed start leaves no registration
// behind.
TEST_F(InterstitialAdaptersTest, EachStartsItsSdkWithItsSettingAndRegistersLast) {
  struct Case {
    Maker make;
    const char* sdk;
    Script script;
    const char* name;
    Texts start;
    // The call that takes the network's keys or ids, and what it is given.
    const char* keyCall;
    // Compared with the whole argument list, so MobileCore's row also lists the plain numbers 0
    // and 10 beside its key. A row whose network gets no key has a null keyCall and leaves this
    // empty.
    qf::List keys;
  };
  // Needed by the rows whose adapter asks for support first. The second AdMob row leaves it out
  // and expects the start to end after isSupported(), while the adapter still registers.
  auto supported = [](qf::SimulatedExtension& e) { e.functions["isSupported"].reply.result = true; };
  const std::vector<Case> cases = {
      {maker<ads::AdMobAd>(), "admob", supported, "admob", {"isSupported()", R"(init(***))"}, "init", {"ca-app-unit-7"}},
      {maker<ads::AdMobAd>(), "admob", {}, "admob", {"isSupported()"}, nullptr, {}},
      {maker<ads::AppSponsorAd>(), "appsponsor", {}, "appsponsor", {R"(createInterstitial(***))", "load()"},
       "createInterstitial", {"zone-3"}},
      {maker<ads::AppNextAd>(), "appnext", {}, "appnext", {R"(init(***))", "setEmailOffer(false)"}, "init",
       {"appnext-key"}},
      {maker<ads::LoopMeAd>(), "loopme", {}, "appnext", {R"(createInterstitial(***))", "load()"},
       "createInterstitial", {"loopme-key"}},
      {maker<ads::XplodeAd>(), "xplode", {}, "xplode", {R"(init(***, ***))"}, "init", {"handle-1", "secret-2"}},
      {maker<ads::AdBudizAd>(), "adbuddiz", {}, "adbudiz", {"cacheAds()", R"(setAndroidPublisherKey(***))"},
       "setAndroidPublisherKey", {"air.com.quillfern.test"}},
      {maker<ads::FuseBoxAd>(), "fuse", {}, "fusebox", {R"(startSession(***))"}, "startSession", {"fuse-key"}},
      {maker<ads::GameHouseAd>(), "gamehouse", supported, "gamehouse",
       {"isSupported()", R"(create(***))", "beginRequestingInterstitials()"}, "create", {"gamehouse-id"}},
      {maker<ads::ChartBoostAd>(), "chartboost", {}, "chartboost", {R"(init(***, ***))"}, "init",
       {"cb-app", "cb-sig"}},
      {maker<ads::HeyzapAd>(), "heyzap", {}, "heyzap", {R"(start(***))"}, "start", {"heyzap-key"}},
      {maker<ads::MobileCoreAd>(), "mobilecore", {}, "mobilecore", {R"(init(***, 0, 10))"}, "init", {"MC0", 0, 10}},
  };
  // Rows share one fixture, so the SDK of the row before is removed and a new one defined. The
  // function list is the union of what the rows need at start-up; which of them an adapter really
  // calls is settled by the comparison with start.
  for (const Case& c : cases) {
    undefine();
    qf::SimulatedExtension& e =
        sdk(c.sdk, {"isSupported", "init", "createInterstitial", "load", "setEmailOffer", "cacheAds",
                    "setAndroidPublisherKey", "startSession", "create", "beginRequestingInterstitials", "start"});
    if (c.script) c.script(e);
    // The SDK knows it was given the settings' keys by answering so.
    if (c.keyCall) e.functions[c.keyCall].cases = {{c.keys, qf::SimulatedReply{"given"}}};
    // Clears the record just before the adapter is made, so that the checks below see the calls of
    // this row's start-up and none from the row before.
    forget();
    auto adapter = c.make();
    // An exact, ordered comparison: an additional call, a lacking one or a swapped pair fails the
    // row. Arguments recorded as *** cannot be told apart here, which is why the answer "given" is
    // looked for next.
    EXPECT_EQ(sdkCalls(c.sdk), c.start) << c.sdk;
    // The trace masks the key, so its value is proved indirectly. For AppNext, init answers
    // "given" just when its argument list equals {"appnext-key"}; with another key the default
    // reply comes back and this text is not in the trace.
    if (c.keyCall) {
      EXPECT_TRUE(trace.contains("native", "-> \"given\"")) << c.sdk << " is given the setting";
    }
    EXPECT_EQ(adapter->networkName, c.name);
    EXPECT_EQ(managers(), Texts{std::string("interstitialAdManager.includeAdProvider(") + c.name + ")"}) << c.sdk;
    EXPECT_FALSE(adapter->supportsRewardedVideo);
    // Several of the settings end in "-key", so the bare word is enough to catch such a value in a
    // debug line. A new debug message that uses the word "key" for something harmless would fail
    // here too.
    for (const std::string& line : debug()) EXPECT_EQ(line.find("key"), std::string::npos) << line;
    // Goes through the whole trace, whatever the category of a line, and looks for the full text
    // of the row's keys. This covers values without the word "key" in them, such as zone-3 or
    // cb-sig.
    for (const auto& line : trace.lines()) {
      for (const qf::Value& key : c.keys) {
        // Skips MobileCore's numbers: they have no text to search for, and digits such as 0 may
        // well stand in a harmless line.
        if (!key.isText()) continue;
        EXPECT_EQ(line.text.find(key.text()), std::string::npos) << line.category << " " << line.text;
      }
    }

    // The same maker runs again with no SDK behind it. The throw together with the empty manager
    // list shows that registration comes after the SDK has been reached, so a manager is not left
    // with a network it cannot use.
    undefine();
    forget();
    EXPECT_THROW(c.make(), std::runtime_error) << c.sdk << " without its SDK";
    EXPECT_TRUE(managers().empty()) << c.sdk << " without its SDK never registers";
  }
}

// Unlike AdMob, which registers even without support, GameHouse stays out of the manager
// altogether. The reply of isSupported is left unscripted, which the adapter takes as a no, and
// neither create nor a request follows.
TEST_F(InterstitialAdaptersTest, AGameHouseSdkWithoutSupportLeavesTheAdapterUnregistered) {
  sdk("gamehouse", {"isSupported"});
  auto adapter = make<ads::GameHouseAd>();
  EXPECT_TRUE(managers().empty());
  EXPECT_EQ(sdkCalls("gamehouse"), Texts{"isSupported()"});
}

// The SDK does define init here, so its absence from the calls is the adapter's own decision and
// not the result of a missing function.
TEST_F(InterstitialAdaptersTest, AnAdMobSdkWithoutSupportSaysSoAndStartsNothing) {
  sdk("admob", {"isSupported", "init"});
  auto adapter = make<ads::AdMobAd>();
  EXPECT_EQ(sdkCalls("admob"), Texts{"isSupported()"});
  const Texts lines = debug();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "admob is not supported."), lines.end());
}

// Each row plays one show through to its end. What the SDK is asked is checked straight after
// showAd, and the backup only after time has passed, because some SDKs answer at once and others
// through a later status.
TEST_F(InterstitialAdaptersTest, AShowGoesToTheSdkAndOnlyItsFailuresAskForABackup) {
  struct Case {
    Maker make;
    const char* sdk;
    Script script;
    Texts show;
    bool backup;
  };
  // Scripts an immediate answer. Both arguments are captured by value because the script runs
  // later, inside the loop, when this call has long returned.
  auto answer = [](const char* function, qf::Value result) {
    return [function, result](qf::SimulatedExtension& e) { e.functions[function].reply.result = result; };
  };
  // Scripts a status that arrives 300 ms after the function is called, well inside the 1000 ms the
  // loop advances. Some adapters judge by the code alone, others by the level too: MobileCore's
  // two rows share the code "status" and differ only in the level.
  auto sends = [](const char* function, const char* code, const char* level = "") {
    return [=](qf::SimulatedExtension& e) { e.functions[function].reply.statuses = {status(code, level, 300)}; };
  };
  // Pairs of rows for one network mark the border between the outcomes. Heyzap's "fetch_failed"
  // asks for no backup while its "failed" does, and AppSponsor's backup comes from isReady() not
  // answering true. Fuse is not in the table because its show depends on a session and has its own
  // test.
  const std::vector<Case> cases = {
      {maker<ads::AdMobAd>(),
       "admob",
       sends("loadInterstitial", "RECEIVED_AD"),
       {R"(loadInterstitial(***, true))"},
       false},
      {maker<ads::AppSponsorAd>(), "appsponsor", answer("isReady", true), {"isReady()", "presentAd()"}, false},
      {maker<ads::AppSponsorAd>(), "appsponsor", {}, {"isReady()"}, true},
      {maker<ads::AppNextAd>(), "appnext", {}, {"showPopup()"}, false},
      {maker<ads::LoopMeAd>(), "loopme", answer("isReady", true), {"isReady()", "show()"}, false},
      {maker<ads::LoopMeAd>(), "loopme", sends("load", "onLoopMeInterstitialLoadFail"), {"isReady()"}, true},
      {maker<ads::HualeAd>(), "huale", {}, {"show(2, 102)"}, false},
      {maker<ads::XplodeAd>(), "xplode", {}, {R"(presentPromotion("intersitial"))"}, false},
      {maker<ads::AdBudizAd>(), "adbuddiz", {}, {"showAd()"}, false},
      {maker<ads::AdBudizAd>(), "adbuddiz", sends("showAd", "didFailToShowAd"), {"showAd()"}, true},
      {maker<ads::GameHouseAd>(),
       "gamehouse",
       answer("presentInterstitial", "Presented"),
       {R"(presentInterstitial("interstitial"))"},
       false},
      {maker<ads::GameHouseAd>(),
       "gamehouse",
       answer("presentInterstitial", "NotPresentedForbidsPosition"),
       {R"(presentInterstitial("interstitial"))"},
       true},
      {maker<ads::ChartBoostAd>(), "chartboost", {}, {R"(showInterstitial("level_end"))"}, false},
      {maker<ads::ChartBoostAd>(),
       "chartboost",
       sends("showInterstitial", "didFailToLoadInterstitial", "level_end"),
       {R"(showInterstitial("level_end"))"},
       true},
      {maker<ads::HeyzapAd>(), "heyzap", sends("showInterstitial", "fetch_failed"), {"showInterstitial()"}, false},
      {maker<ads::HeyzapAd>(), "heyzap", sends("showInterstitial", "failed"), {"showInterstitial()"}, true},
      {maker<ads::MobileCoreAd>(),
       "mobilecore",
       sends("showOfferWall", "status", "OFFERWALL_SHOWN"),
       {"showOfferWall()"},
       false},
      {maker<ads::MobileCoreAd>(),
       "mobilecore",
       sends("showOfferWall", "status", "OFFERWALL_SHOW_ERROR"),
       {"showOfferWall()"},
       true},
  };
  for (const Case& c : cases) {
    undefine();
    qf::SimulatedExtension& e = sdk(c.sdk, {"isSupported",
                                            "init",
                                            "createInterstitial",
                                            "load",
                                            "setEmailOffer",
                                            "cacheAds",
                                            "setAndroidPublisherKey",
                                            "create",
                                            "beginRequestingInterstitials",
                                            "start",
                                            "loadInterstitial",
                                            "isReady",
                                            "presentAd",
                                            "showPopup",
                                            "show",
                                            "presentPromotion",
                                            "showAd",
                                            "presentInterstitial",
                                            "showInterstitial",
                                            "showOfferWall"});
    // Set before the row's script runs, so a script could still override it. Without it GameHouse
    // would not start its SDK.
    e.functions["isSupported"].reply.result = true;
    if (c.script) c.script(e);
    auto adapter = c.make();
    // Lets the statuses of the start-up arrive before the record is cleared. In LoopMe's failing
    // row the load failure comes at 300 ms, inside this wait, so the backup counted later belongs
    // to the show.
    advance(1000);
    forget();
    adapter->showAd("level_end");
    // Checked before time moves on, so these are the calls made during showAd itself and not
    // reactions to a later status.
    EXPECT_EQ(sdkCalls(c.sdk), c.show) << c.sdk;
    advance(1000);
    // An expected list of one entry means exactly one backup, and an empty one means that the
    // managers hear nothing. The message reads the last entry of show, so a row must list at least
    // one call.
    EXPECT_EQ(managers(), c.backup ? Texts{BACKUP} : Texts{}) << c.sdk << " " << c.show.back();
  }
}

// The order matters as well as the content: the plain event first, then the one with the status
// level "No fill" appended, and the request to the manager last.
TEST_F(InterstitialAdaptersTest, AnAdMobFailureIsTrackedWithoutThenWithItsReasonBeforeTheBackup) {
  // Support is not scripted here and init is not even defined, yet the show still asks for an ad
  // and its failure is heard. AdMob's showAd therefore does not depend on a successful start.
  sdk("admob", {"isSupported", "loadInterstitial"}).functions["loadInterstitial"].reply.statuses = {
      status("FAILED_TO_RECEIVE_AD", "No fill", 100)};
  auto adapter = make<ads::AdMobAd>();
  forget();
  adapter->showAd("gameLoad");
  advance(200);
  // The shared record keeps the calls to the different fakes in one sequence. Filtering it, and
  // not asking each fake on its own, is what lets tracking be ordered against the manager.
  Texts order;
  for (const std::string& call : ads.fake.calls.calls())
    if (call.rfind("tracking.", 0) == 0 || call.rfind("interstitialAdManager.", 0) == 0) order.push_back(call);
  EXPECT_EQ(order, (Texts{"tracking.trackCustomEvent(adFailed-admob)",
                          "tracking.trackCustomEvent(adFailed-admob-No fill)", BACKUP}));
}

TEST_F(InterstitialAdaptersTest, FuseBacksUpBeforeItsSessionAndOnceForANegativeAnswerItHearsTwice) {
  qf::SimulatedExtension& fuse = sdk("fuse", {"startSession", "checkAdAvailable", "showAd"});
  // The session starts 500 ms after the request, which leaves a window in which the first showAd
  // finds no session.
  fuse.functions["startSession"].reply.statuses = {status("SessionStartReceived", "", 500)};
  // Two statuses carry the same bad news, at 10 and 20 ms after the check. The adapter must act on
  // the first and ignore the second, or the manager would move on by two networks for one show.
  fuse.functions["checkAdAvailable"].reply.statuses = {status("adCheckResponse", "false|0", 10),
                                                       status("AdAvailabilityRequestAdNotAvialable", "", 20)};
  fuse.functions["checkAdAvailable"].cases = {};
  auto adapter = make<ads::FuseBoxAd>();
  forget();
  adapter->showAd("level_end");
  EXPECT_EQ(managers(), Texts{BACKUP}) << "the session has not started";
  EXPECT_EQ(sdkCalls("fuse"), Texts{}) << "nothing is asked of the SDK";
  // Takes the clock past the 500 ms of the session start, so the next show gets as far as asking
  // the SDK.
  advance(600);
  forget();
  adapter->showAd("level_end");
  advance(100);
  EXPECT_EQ(managers(), Texts{BACKUP}) << "one backup for the answer and the status";
  EXPECT_EQ(sdkCalls("fuse"), Texts{"checkAdAvailable()"});

  undefine();
  qf::SimulatedExtension& ready = sdk("fuse", {"startSession", "checkAdAvailable", "showAd"});
  ready.functions["startSession"].reply.statuses = {status("SessionStartReceived", "", 0)};
  // The first field of the level decides: "false" led to a backup above, "true" leads to showAd().
  // That call comes from the status handler, so it appears only after time has advanced.
  ready.functions["checkAdAvailable"].reply.statuses = {status("adCheckResponse", "true|0", 10)};
  adapter = make<ads::FuseBoxAd>();
  advance(10);
  forget();
  adapter->showAd("level_end");
  advance(100);
  EXPECT_EQ(sdkCalls("fuse"), (Texts{"checkAdAvailable()", "showAd()"}));
  EXPECT_EQ(managers(), Texts{}) << "a shown ad needs no report";
}

// Runs the end of a game and then another state with the sticker up, and after that a single state
// with it down. Hiding is asked of the SDK only after isStickeeShowing() has answered true, as the
// second adapter, whose SDK gives no such answer, shows.
TEST_F(InterstitialAdaptersTest, MobileCoresStickerShowsAtTheGamesEndAndHidesAtAnyOtherState) {
  qf::SimulatedExtension& mobilecore = sdk("mobilecore", {"init", "showStickee", "isStickeeShowing", "hideStickee"});
  mobilecore.functions["isStickeeShowing"].reply.result = true;
  auto shown = make<ads::MobileCoreAd>();
  forget();
  shown->receiveGameState("game_end");
  shown->receiveGameState("playing");
  EXPECT_EQ(sdkCalls("mobilecore"), (Texts{"showStickee()", "isStickeeShowing()", "hideStickee()"}));
  undefine();
  sdk("mobilecore", {"init", "showStickee", "isStickeeShowing", "hideStickee"});
  auto hidden = make<ads::MobileCoreAd>();
  forget();
  hidden->receiveGameState("main_menu");
  EXPECT_EQ(sdkCalls("mobilecore"), Texts{"isStickeeShowing()"});
}

// Covers two kinds of failure: a function that exists but reports an error, and one that the SDK
// does not have at all.
TEST_F(InterstitialAdaptersTest, AnSdkFailingAtShowTimeIsLoggedAndNeverReachesTheCaller) {
  qf::SimulatedExtension& gamehouse =
      sdk("gamehouse", {"isSupported", "create", "beginRequestingInterstitials", "presentInterstitial"});
  gamehouse.functions["isSupported"].reply.result = true;
  gamehouse.functions["presentInterstitial"].reply.error = "no view to present in";
  auto adapter = make<ads::GameHouseAd>();
  forget();
  EXPECT_NO_THROW(adapter->showAd("level_end"));
  // No time is advanced, so the backup is asked for within showAd: an erroring call counts like an
  // answer other than "Presented".
  EXPECT_EQ(managers(), Texts{BACKUP}) << "not presented";
  EXPECT_EQ(count(debug(), "com.quillfern.sdk.gamehouse presentInterstitial failed: no view to present in"), 1u);

  undefine();
  sdk("chartboost", {"init"});
  auto lacking = make<ads::ChartBoostAd>();
  EXPECT_NO_THROW(lacking->showAd("level_end")) << "a function the SDK lacks";
}

// The page opens through the same SDK function as an ordinary show; only the promotion name
// differs.
TEST_F(InterstitialAdaptersTest, XplodeOpensItsMoreGamesPage) {
  sdk("xplode", {"init", "presentPromotion"});
  auto adapter = make<ads::XplodeAd>();
  forget();
  EXPECT_TRUE(adapter->isSupportsMoreGames());
  adapter->showMoreGames();
  EXPECT_EQ(sdkCalls("xplode"), Texts{R"(presentPromotion("moregames"))"});
}

TEST_F(InterstitialAdaptersTest, HualeTakesTheBackKeyFirstButLetsItThroughWhenItsSdkFails) {
  qf::Stage stage(1024, 600);
  ads.fake.port->onStage = &stage;
  int hostHeard = 0;
  // Added before the adapter exists, and still expected to hear nothing when the adapter takes the
  // key.
  stage.on(qf::KeyboardEvent::KEY_DOWN, [&](qf::Event&) { ++hostHeard; });
  // Builds a fresh event for each press, so a default prevented by one press cannot leak into the
  // next. The result tells whether the key was taken.
  auto press = [&] {
    qf::KeyboardEvent back(qf::KeyboardEvent::KEY_DOWN, qf::key::BACK, 0);
    stage.dispatchEvent(back);
    return back.isDefaultPrevented();
  };
  sdk("huale", {"show", "quit"});
  auto adapter = make<ads::HualeAd>();
  EXPECT_TRUE(press());
  EXPECT_EQ(hostHeard, 0) << "the host's back-key handling sees none";
  EXPECT_EQ(count(sdkCalls("huale"), "quit()"), 1u);

  undefine();
  sdk("huale", {"show", "quit"}).functions["quit"].reply.error = "quit is not available";
  auto failing = make<ads::HualeAd>();
  // The test's pointer and the fake manager's list are both emptied of the first adapter, so that
  // the second press is answered by the failing one, which its own pointer keeps alive.
  adapter.reset();
  ads.fake.interstitialAdManager->providers.clear();
  EXPECT_FALSE(press());
  // The counter is not reset between the presses, but it was 0 after the first, so whatever it
  // holds now comes from the second.
  EXPECT_GE(hostHeard, 1) << "the player can still leave by the back key";
}

} // namespace
} // namespace adtest
