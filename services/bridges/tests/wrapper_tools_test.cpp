// The tool extension: installed packages, the hashed device id, the outside
// services' calls and status events, and the fallbacks.
#include "bridge_fixture.hpp"

#include "services/bridges/device_id.hpp"
#include "services/bridges/wrapper_tools.hpp"

#include "qf/loop.hpp"

using services::PackageInfo;
using services::WrapperTools;

namespace {

// Drives WrapperTools against simulated replies of this one extension and checks what it makes of
// them: parsed package rows, a hashed device id, fallback values, and log lines for status events.
// The context is settled at first use and kept for the run, so a test that changes the extension
// calls forgetProcessContexts before its next call. Status events travel through the loop and are
// seen only after it is advanced.
const char* TOOLS = "com.tollary.wrappertools";

// Replaces the machine's interface list for the length of each test, so the local id that
// getDeviceID falls back on has a known hash.
class WrapperToolsTest : public BridgeTest {
protected:
  void SetUp() override {
    BridgeTest::SetUp();
    // A fixed device address, so that no test depends on the machine's interfaces.
    services::setNetworkInterfaceList([] {
      return std::vector<services::NetworkInterface>{{"wlan0", "02:00:00:aa:bb:cc", true, false}};
    });
  }
  void TearDown() override {
    services::setNetworkInterfaceList(nullptr);
    BridgeTest::TearDown();
  }
  // The tool extension answering `function` with the JSON reply `reply`.
  static void answer(const std::string& function, const std::string& reply) {
    // `reply` is the whole JSON object for the function, such as {"result": "abc"}, and is
    // inserted as it stands. The simulated extension has this one function, so a call to another
    // one fails.
    simulate(std::string(R"({"com.tollary.wrappertools": {")") + function + "\": " + reply + "}}");
  }
  // Must use the same address as SetUp, since the fallback tests compare against this hash.
  static std::string localHash() { return services::hashDeviceId("02:00:00:aa:bb:cc"); }
};

// The reply is split into rows at newlines and into columns at tabs, and a row needs at least 10
// characters to count. The length is taken over the whole row in characters: the row with the
// accented letter has 10 bytes and would pass a byte count.
TEST_F(WrapperToolsTest, InstalledPackagesSkipShortRowsAndLabelsSkipEmptyOnes) {
  // "com.a.bcd" is 9 characters; "com.b.cd\t" is 9 with its tab; "com.c.é\tx" is 9 characters in 10 bytes.
  answer("getInstalledPackages", R"({"result": "com.a.bcd\ncom.b.cd\t\ncom.c.\u00e9\tx\ncom.example.one\tOne\n)"
                                 R"(com.example.two\t\ncom.example.three\ncom.example.four\tFour\textra"})");
  EXPECT_EQ(WrapperTools::getInstalledPackageIDs(),
            (Texts{"com.example.one", "com.example.two", "com.example.three", "com.example.four"}));
  EXPECT_EQ(WrapperTools::getInstalledPackageLabels(), (Texts{"One", "Four"}));
  // The label has three states: text after the tab, empty when nothing follows the tab, and no
  // value when there is no tab. A third column, "extra", is ignored.
  EXPECT_EQ(WrapperTools::getInstalledPackages(),
            (std::vector<PackageInfo>{{"com.example.one", "One"},
                                      {"com.example.two", ""},
                                      {"com.example.three", std::nullopt},
                                      {"com.example.four", "Four"}}));
}

// No value means the list could not be had, and callers can tell this from an empty list, which is
// a proper answer.
TEST_F(WrapperToolsTest, PackagesHaveNoValueWithoutATextAnswer) {
  struct Case {
    const char* name;
    std::function<void()> simulateIt;
  } cases[] = {
      {"missing", [] {}},
      {"failing", [] { simulateFailing(TOOLS, {"getInstalledPackages"}); }},
      {"not a text", [] { answer("getInstalledPackages", R"({"result": ["com.example.one\tOne"]})"); }},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh lookup, or the context found in the case before would answer again.
    services::forgetProcessContexts();
    qf::clearSimulatedExtensions();
    c.simulateIt();
    EXPECT_EQ(WrapperTools::getInstalledPackages(), std::nullopt) << c.name;
    EXPECT_EQ(WrapperTools::getInstalledPackageIDs(), std::nullopt) << c.name;
    EXPECT_EQ(WrapperTools::getInstalledPackageLabels(), std::nullopt) << c.name;
  }
  answer("getInstalledPackages", R"({"result": ""})");
  // Forgetting after simulating works too, because the lookup happens only at the next call.
  services::forgetProcessContexts();
  EXPECT_EQ(WrapperTools::getInstalledPackageIDs(), Texts{}) << "an empty list is a value";
}

TEST_F(WrapperToolsTest, DeviceIdHashesTheNativeIdOrElseTheLocalUniqueId) {
  answer("getAndroidID", R"({"result": "abc"})");
  // For "abc" the second half is the Adler sum: the running sum goes 1, 98, 196, 295, which ends
  // at 0x0127, and 98 + 196 + 295 = 589 is 0x024D.
  EXPECT_EQ(WrapperTools::getDeviceID(), "352441C2-024D0127");
  // Despite its name this gives the hash as well, not the id the device answered.
  EXPECT_EQ(WrapperTools::getAndroidID(), "352441C2-024D0127");

  struct Case {
    const char* name;
    std::function<void()> simulateIt;
  } cases[] = {
      {"missing", [] {}},
      {"failing", [] { simulateFailing(TOOLS, {"getAndroidID"}); }},
      {"not a text", [] { answer("getAndroidID", R"({"result": 42})"); }},
  };
  // A number is not taken as an id: 42 leads to the local id just as a missing or failing
  // extension does.
  for (const Case& c : cases) {
    qf::clearSimulatedExtensions();
    services::forgetProcessContexts();
    c.simulateIt();
    EXPECT_EQ(WrapperTools::getDeviceID(), localHash()) << c.name;
  }
}

TEST_F(WrapperToolsTest, TextsAndPointerPositionsHaveFixedFallbacks) {
  EXPECT_EQ(WrapperTools::getLocaleCountry(), "");
  EXPECT_EQ(WrapperTools::getMouseX(), -1);

  // The calls above settled the extension as missing for this run, so it has to be forgotten
  // before the simulated one can be found.
  services::forgetProcessContexts();
  simulate(R"({"com.tollary.wrappertools": {"getLocaleCountry": {"result": "DE"}, "getMouseX": {"result": 12.5},
                                            "getMouseY": {"result": "12"}}})");
  EXPECT_EQ(WrapperTools::getLocaleCountry(), "DE");
  EXPECT_EQ(WrapperTools::getMouseX(), 12.5);
  // The text "12" is not parsed into a number.
  EXPECT_EQ(WrapperTools::getMouseY(), -1) << "an answer that is no number";

  services::forgetProcessContexts();
  simulateFailing(TOOLS, {"getLocaleCountry", "getMouseX", "getMouseY"});
  EXPECT_EQ(WrapperTools::getLocaleCountry(), "");
  EXPECT_EQ(WrapperTools::getMouseX(), -1);
  EXPECT_EQ(WrapperTools::getMouseY(), -1);
}

TEST_F(WrapperToolsTest, OperationsCallTheirFunctionsWithTheirArguments) {
  // An empty object stands for a function that takes any arguments and answers null, so this test
  // is about names, argument order and types. Numbers must arrive as numbers: 1500 and 37.5 are
  // traced without quotes.
  simulate(R"({"com.tollary.wrappertools": {"logDebug": {}, "logError": {}, "makeToast": {}, "launchNabiStore": {},
      "submitGameCircleScore": {}, "setGameCircleAchievementProgress": {}, "showGameCircleScoreboard": {},
      "initPocketChangeInTestMode": {}, "chartBoostShowMoreApps": {}}})");
  WrapperTools::logDebug("tag", "message");
  WrapperTools::logError("tag", "bad");
  WrapperTools::makeToast("hello");
  WrapperTools::launchNabiStore("com.example.game");
  WrapperTools::submitGameCircleScore("board", 1500, "user");
  WrapperTools::setGameCircleAchievementProgress("ach", 37.5);
  WrapperTools::showGameCircleScoreboard("board");
  WrapperTools::initPocketChangeInTestMode("app");
  WrapperTools::chartBoostShowMoreApps();
  EXPECT_EQ(nativeCalls(), (Texts{
                               R"(com.tollary.wrappertools.logDebug("tag", "message") -> null)",
                               R"(com.tollary.wrappertools.logError("tag", "bad") -> null)",
                               R"(com.tollary.wrappertools.makeToast("hello") -> null)",
                               R"(com.tollary.wrappertools.launchNabiStore("com.example.game") -> null)",
                               R"(com.tollary.wrappertools.submitGameCircleScore("board", 1500, "user") -> null)",
                               R"(com.tollary.wrappertools.setGameCircleAchievementProgress("ach", 37.5) -> null)",
                               R"(com.tollary.wrappertools.showGameCircleScoreboard("board") -> null)",
                               R"(com.tollary.wrappertools.initPocketChangeInTestMode("app") -> null)",
                               R"(com.tollary.wrappertools.chartBoostShowMoreApps() -> null)",
                           }));
}

// The same calls are run through both ways to fail: no context at all, and a context whose every
// call fails. In the second run logDebug and logError fail too, so reporting a failure must not
// itself throw.
TEST_F(WrapperToolsTest, NothingThrowsWhenTheExtensionIsMissingOrFails) {
  auto everything = [] {
    WrapperTools::logDebug("t", "m");
    WrapperTools::logError("t", "m");
    WrapperTools::makeToast("m");
    WrapperTools::launchNabiStore("a");
    WrapperTools::initGameCircle();
    WrapperTools::submitGameCircleScore("b", 1, "u");
    WrapperTools::showGameCircleScoreboard("b");
    WrapperTools::setGameCircleAchievementProgress("a", 1);
    WrapperTools::showGameCircleAchievements();
    WrapperTools::initPocketChange("a");
    WrapperTools::initPocketChangeInTestMode("a");
    WrapperTools::showPocketChangeRewards();
    WrapperTools::showPocketChangeShop();
    WrapperTools::initChartBoost("a", "s");
    WrapperTools::chartBoostShowInterstitial("n");
    WrapperTools::chartBoostShowMoreApps();
    WrapperTools::initMouseEvents();
  };
  EXPECT_NO_THROW(everything());
  services::forgetProcessContexts();
  simulate(R"({"com.tollary.wrappertools": {}})");  // present, but every call fails
  EXPECT_NO_THROW(everything());
}

TEST_F(WrapperToolsTest, ChartBoostInterstitialNamesOnlyAGivenLocationAndLogsItsFailure) {
  // The error is tied to the argument "no_fill"; other calls, including the one without arguments,
  // answer null.
  simulate(R"({"com.tollary.wrappertools": {"logDebug": {},
      "chartBoostShowInterstitial": {"cases": [{"args": ["no_fill"], "error": "nothing cached"}]}}})");
  // Without a location the native function is called with no argument at all, not with an empty
  // text.
  WrapperTools::chartBoostShowInterstitial();
  WrapperTools::chartBoostShowInterstitial("level_end");
  WrapperTools::chartBoostShowInterstitial("no_fill");
  const char* before = R"(com.tollary.wrappertools.logDebug("WrapperTools", "chartBoostShowInterstitial") -> null)";
  // Each show is announced in the log before the native call, and only a failed one adds a second
  // log line after it. Three shows with one failure thus give seven lines.
  EXPECT_EQ(nativeCalls(),
            (Texts{before, "com.tollary.wrappertools.chartBoostShowInterstitial() -> null",  //
                   before, R"(com.tollary.wrappertools.chartBoostShowInterstitial("level_end") -> null)",  //
                   before, R"(com.tollary.wrappertools.chartBoostShowInterstitial("no_fill") -> error: nothing cached)",
                   R"(com.tollary.wrappertools.logDebug("WrapperTools", "chartBoostShowInterstitial Error") -> null)"}));
}

TEST_F(WrapperToolsTest, StatusEventsGoToTheDeviceLogOnceHoweverOftenTheKitsStart) {
  // The delays set the order of the events, and a status without a delay still waits for the loop.
  // "somethingElse" is a code no listener knows, so it must leave no log line.
  simulate(R"({"com.tollary.wrappertools": {"logDebug": {},
      "initGameCircle": {"status": [{"code": "qfGameCircleReady", "level": "signed in", "delayMs": 100},
                                    {"code": "qfGameCircleInitError", "level": "no account", "delayMs": 200}]},
      "submitGameCircleScore": {"status": [{"code": "qfScoreSubmit", "level": "board"},
                                           {"code": "qfScoreSubmitError", "level": "offline"},
                                           {"code": "somethingElse", "level": "x"}]},
      "initChartBoost": {"status": [{"code": "didCacheInterstitial", "level": "status"}]}}})");
  WrapperTools::initGameCircle();
  // A second start raises both events again. If it also added a second listener, the four events
  // would be logged eight times.
  WrapperTools::initGameCircle();
  // Goes past the later delay of 200, so both ready events and both error events have arrived
  // before the score is submitted.
  qf::Loop::instance().advance(300);
  WrapperTools::submitGameCircleScore("board", 10, "");
  qf::Loop::instance().advance(1);
  WrapperTools::initChartBoost("app", "sig");
  // This kit's events are logged under "EVENT" with their code alone; the level "status" does not
  // appear in the line.
  WrapperTools::initChartBoost("app", "sig");
  qf::Loop::instance().advance(1);

  Texts logged;
  // The prefix is 34 characters long, so cutting there leaves the arguments and the result.
  // Filtering on it also drops the lines of the kit calls themselves.
  for (const std::string& line : nativeCalls())
    if (line.starts_with("com.tollary.wrappertools.logDebug(")) logged.push_back(line.substr(34));
  // Two calls, two of each event, but one listener per kit: each event is logged once.
  EXPECT_EQ(logged, (Texts{
                        R"("WrapperToolsLib", "GameCircle Ready Event: signed in") -> null)",
                        R"("WrapperToolsLib", "GameCircle Ready Event: signed in") -> null)",
                        R"("WrapperToolsLib", "GameCircle Init Error Event: no account") -> null)",
                        R"("WrapperToolsLib", "GameCircle Init Error Event: no account") -> null)",
                        R"("WrapperToolsLib", "GameCircle Score Submit Event: board") -> null)",
                        R"("WrapperToolsLib", "GameCircle Score Submit Error Event: offline") -> null)",
                        R"("EVENT", "didCacheInterstitial") -> null)",
                        R"("EVENT", "didCacheInterstitial") -> null)",
                    }));
}

} // namespace
