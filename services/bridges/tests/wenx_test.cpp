// The device-id extension: its answers, and "unknown" or "" when it cannot give one.
#include "bridge_fixture.hpp"

#include "services/bridges/wenx.hpp"

using services::WENX;

namespace {

using WenxTest = BridgeTest;

// Checks the two fallbacks of the device-id extension: "unknown" when there is no context, and the
// empty text when a context exists but the call fails or answers something other than a text. The
// context is looked up at first use and the outcome, even a missing extension, is held for the
// run. A test that swaps extensions midway must therefore forget the contexts first.
TEST_F(WenxTest, AnswersUnknownWithoutTheExtension) {
  EXPECT_EQ(WENX::getWENX(), "unknown");
  EXPECT_EQ(WENX::getPackageName(), "unknown");
  WENX::logcat({"start", 1});
  EXPECT_EQ(nativeCalls(), Texts{"com.zpk.wenx absent"}) << "the context is tried once per run";
}

TEST_F(WenxTest, PassesOnTheTextsTheDeviceAnswers) {
  simulate(R"({"com.zpk.wenx": {"getWENX": {"result": "d-41"}, "getPackageName": {"result": "air.com.example.game"},
                                "log": {}}})");
  EXPECT_EQ(WENX::getWENX(), "d-41");
  EXPECT_EQ(WENX::getPackageName(), "air.com.example.game");
  // The list is spread out: the native function receives three separate arguments, each with its
  // own type.
  WENX::logcat({"start", 1, true});
  EXPECT_EQ(nativeCalls().back(), R"(com.zpk.wenx.log("start", 1, true) -> null)");
}

TEST_F(WenxTest, AFailingCallOrAnAnswerThatIsNoTextGivesTheEmptyText) {
  // The number 12 is not turned into "12".
  simulate(R"({"com.zpk.wenx": {"getWENX": {"error": "no id"}, "getPackageName": {"result": 12}}})");
  EXPECT_EQ(WENX::getWENX(), "");
  EXPECT_EQ(WENX::getPackageName(), "");
  WENX::logcat({"lost"});  // "log" is not there: the call fails, and nothing comes of it
  EXPECT_EQ(nativeCalls().back(), R"(com.zpk.wenx.log("lost") -> error: extension com.zpk.wenx has no function log)");
}

TEST_F(WenxTest, TheContextFoundAtFirstUseStaysForTheRun) {
  EXPECT_EQ(WENX::getWENX(), "unknown");
  simulate(R"({"com.zpk.wenx": {"getWENX": {"result": "late"}}})");
  EXPECT_EQ(WENX::getWENX(), "unknown") << "an extension that was missing at first use stays missing";

  services::forgetProcessContexts();
  EXPECT_EQ(WENX::getWENX(), "late");
  // Removing the simulation affects later lookups, not a context already made.
  qf::clearSimulatedExtensions();
  EXPECT_EQ(WENX::getWENX(), "late") << "the context made keeps its extension";
}

} // namespace
