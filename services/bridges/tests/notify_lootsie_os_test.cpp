// The notification-channel, rewards and OS extensions: calls by name, the
// channel rule, and the fallbacks of a missing or failing extension.
#include "bridge_fixture.hpp"

#include "services/bridges/android_os.hpp"
#include "services/bridges/lootsie_extension.hpp"
#include "services/bridges/qf_notify_extension.hpp"

#include <stdexcept>

using services::AndroidOS;
using services::LootsieExtension;
using services::QFNotifyExtension;

namespace {

// Runs three extension wrappers against native functions described in JSON and compares the traced
// calls in order. They treat failure differently: QFNotifyExtension lets it reach the caller,
// while LootsieExtension and AndroidOS swallow it. They also hold contexts differently: each
// LootsieExtension has its own, fixed at construction, while QFNotifyExtension objects share one.
// Each test therefore has to simulate the extension before the construction or call that looks it
// up.
const char* NOTIFY = R"({"com.quillfern.qfnotifyservice": {"initExtension": {},
    "checkPollService": {"cases": [{"args": ["down", "ctx"], "error": "poll service unavailable"}]}}})";

using NotifyTest = BridgeTest;

TEST_F(NotifyTest, AChannelOfLettersDigitsAndUnderscoresReachesTheNativeSide) {
  simulate(NOTIFY);
  QFNotifyExtension().checkPollService("News_2", "google");
  EXPECT_EQ(nativeCalls(), (Texts{"com.quillfern.qfnotifyservice.initExtension() -> null",
                                  R"(com.quillfern.qfnotifyservice.checkPollService("News_2", "google") -> null)"}));
}

TEST_F(NotifyTest, OtherChannelsAreRefusedBeforeTheNativeSideIsAsked) {
  simulate(NOTIFY);
  QFNotifyExtension notify;
  // Construction has already called initExtension; clearing the trace here lets the empty check at
  // the end prove that no refused channel got through.
  capture.clear();
  // Letters means ASCII letters: the two bytes of the accented one are refused like punctuation.
  for (const char* channel : {"news-daily", "news.daily", "news daily", "caf\xC3\xA9", "news/x"}) {
    try {
      notify.checkPollService(channel, "google");
      ADD_FAILURE() << channel << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Channel must be alphanumeric, no spaces, periods, symbols, etc.") << channel;
    }
  }
  EXPECT_TRUE(nativeCalls().empty());
}

TEST_F(NotifyTest, AMissingExtensionOrAFailingCallReachesTheCaller) {
  // Construction without the extension does not throw by itself; the error comes from
  // checkPollService.
  EXPECT_THROW(QFNotifyExtension().checkPollService("news", "google"), qf::NativeExtensionError);

  simulate(NOTIFY);
  QFNotifyExtension notify;  // a later construction tries again
  try {
    // The simulated error applies to exactly these two arguments, and its text must arrive
    // unchanged.
    notify.checkPollService("down", "ctx");
    ADD_FAILURE() << "the native failure was swallowed";
  } catch (const qf::NativeExtensionError& e) {
    EXPECT_STREQ(e.what(), "poll service unavailable");
  }
}

// A failed lookup is not remembered, so `first` looks again, makes the context and starts the
// extension. `second` and the temporary reuse that context, which leaves one initExtension line
// for three objects.
TEST_F(NotifyTest, TheExtensionStartsOncePerRunWhenItsContextIsMade) {
  QFNotifyExtension before;  // missing: nothing to start
  simulate(NOTIFY);
  QFNotifyExtension first, second;
  QFNotifyExtension().checkPollService("news", "");
  EXPECT_EQ(capture.texts("native"),
            (Texts{"com.quillfern.qfnotifyservice absent", "com.quillfern.qfnotifyservice.initExtension() -> null",
                   R"(com.quillfern.qfnotifyservice.checkPollService("news", "") -> null)"}));
}

using LootsieTest = BridgeTest;

TEST_F(LootsieTest, CallsTheRewardsFunctionsWithTheirArguments) {
  // secretArgs masks the argument at index 0, so the trace shows *** in place of the key.
  simulate(R"({"com.zpk.LootsieExtension": {"initFunctionKey": {"secretArgs": [0]},
      "showAchievementFunctionKey": {}, "showWebViewFunctionKey": {}}})");
  LootsieExtension lootsie;
  lootsie.init("k3y");
  // Without a second argument the native function still receives two, the second being the empty
  // text.
  lootsie.awardAchievement("first_word");
  lootsie.awardAchievement("ten_words", "top");
  lootsie.showWebView();
  EXPECT_EQ(nativeCalls(), (Texts{R"(com.zpk.LootsieExtension.initFunctionKey(***) -> null)",
                                  R"(com.zpk.LootsieExtension.showAchievementFunctionKey("first_word", "") -> null)",
                                  R"(com.zpk.LootsieExtension.showAchievementFunctionKey("ten_words", "top") -> null)",
                                  R"(com.zpk.LootsieExtension.showWebViewFunctionKey() -> null)"}));
}

TEST_F(LootsieTest, EachObjectHasItsOwnContextAndNoCallThrows) {
  // Made before the extension is simulated, so this object stays without a context even after the
  // next line.
  LootsieExtension missing;
  simulateFailing("com.zpk.LootsieExtension", {"initFunctionKey", "showAchievementFunctionKey"});
  LootsieExtension failing;
  capture.clear();
  for (LootsieExtension* lootsie : {&missing, &failing}) {
    EXPECT_NO_THROW(lootsie->init("key"));
    EXPECT_NO_THROW(lootsie->awardAchievement("a"));
    EXPECT_NO_THROW(lootsie->showWebView());
  }
  // Three calls from `failing` and none from `missing`. showWebViewFunctionKey is not among the
  // failing functions given above, yet the attempt is traced as well.
  EXPECT_EQ(nativeCalls().size(), 3u) << "only the object made with the extension present calls it";
}

using AndroidOSTest = BridgeTest;

TEST_F(AndroidOSTest, EachOperationCallsItsFunctionWithItsOneArgument) {
  simulate(R"({"com.quillfern.android": {"launchViewIntent": {}, "logDebug": {}, "logError": {}, "makeToast": {}}})");
  AndroidOS::launchViewIntent("appplace://store/game");
  AndroidOS::logDebug("d");
  AndroidOS::logError("e");
  AndroidOS::makeToast("t");
  EXPECT_EQ(nativeCalls(), (Texts{R"(com.quillfern.android.launchViewIntent("appplace://store/game") -> null)",
                                  R"(com.quillfern.android.logDebug("d") -> null)",
                                  R"(com.quillfern.android.logError("e") -> null)",
                                  R"(com.quillfern.android.makeToast("t") -> null)"}));
}

TEST_F(AndroidOSTest, AMissingOrFailingExtensionDoesNothing) {
  EXPECT_NO_THROW(AndroidOS::launchViewIntent("appplace://x"));
  EXPECT_EQ(nativeCalls(), Texts{"com.quillfern.android absent"});

  // Drops the context state left by the first call, so that the next call looks the extension up
  // again.
  services::forgetProcessContexts();
  simulateFailing("com.quillfern.android", {"launchViewIntent", "makeToast"});
  EXPECT_NO_THROW(AndroidOS::launchViewIntent("appplace://x"));
  EXPECT_NO_THROW(AndroidOS::makeToast("t"));
  // A function the extension does not have fails in another way than one that answers with an
  // error, and must be just as silent.
  EXPECT_NO_THROW(AndroidOS::logDebug("not listed"));
}

} // namespace
