// The services' clients over simulated extensions: what each call asks of
// the extension, and how each status event reaches its handler.
#include "services/bridges/extension_context.hpp"
#include "services/gameservices/leaderboard_clients.hpp"
#include "services/gameservices/rewards_client.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/native_extension.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace services {
namespace {

using Calls = std::vector<std::string>;

// Statuses stay empty here; define() adds them only for the function that is to raise events.
qf::SimulatedReply answering(qf::Value result) {
  qf::SimulatedReply reply;
  reply.result = std::move(result);
  return reply;
}

class NativeClientsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // With the manual clock, loop time moves only when a test advances it, so scripted statuses
    // wait for deliver().
    qf::Loop::instance().useManualClock();
    qf::clearSimulatedExtensions();
    forgetProcessContexts();
  }
  void TearDown() override { qf::clearSimulatedExtensions(); }

  // An extension answering `results` by function; `startWith` sends `statuses` after its call.
  static void define(const std::string& id, const std::map<std::string, qf::Value>& results,
                     const std::string& startWith = "", std::vector<qf::ScriptedStatus> statuses = {}) {
    qf::SimulatedExtension extension{id, {}};
    // An empty value as the result shows up as null in the trace. A function that is not listed
    // here stays lacking in the extension.
    for (const auto& [name, result] : results) extension.functions[name].reply = answering(result);
    // This has to follow the loop above, which assigns whole replies and would wipe the statuses
    // again.
    if (!startWith.empty()) extension.functions[startWith].reply.statuses = std::move(statuses);
    qf::defineSimulatedExtension(std::move(extension));
  }
  // One millisecond is enough to let the scripted statuses through, so expectations on `heard`
  // come after this call.
  static void deliver() { qf::Loop::instance().advance(1); }
  // Compares whole trace lines, arguments and result included, but accepts a match at any
  // position, so it says nothing about the order of calls.
  bool called(const std::string& line) const {
    Calls lines = trace.texts("native");
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  qf::trace::Capture trace;
  Calls heard;
};

// Five statuses are scripted and four handlers set. The expected list has four entries in script
// order, which shows that the status without a handler is dropped without disturbing the others.
TEST_F(NativeClientsTest, PlayGamesCallsCarryTheirIdsOrNullAndItsEventsReachTheirHandlers) {
  define("com.quillfern.playgames",
         {{"isSupported", true}, {"init", {}}, {"isSignedIn", true}, {"signIn", {}}, {"showLeaderboard", {}},
          {"submitScore", {}}, {"showAchievements", {}}, {"unlockAchievement", {}}},
         "init", {{"signInFailed", "no account", 0}, {"signInSucceeded", "", 0}, {"scoreSubmitted", "", 0},
                  {"scoreFailed", "stale", 0}, {"somethingElse", "", 0}});
  auto client = nativePlayGamesClient();
  EXPECT_TRUE(client->available());
  EXPECT_TRUE(client->signedIn());
  IPlayGamesClient::Handlers handlers;
  handlers.signInSucceeded = [this] { heard.push_back("signed in"); };
  handlers.signInFailed = [this](const std::string& why) { heard.push_back("sign-in failed: " + why); };
  handlers.scoreSubmitted = [this] { heard.push_back("score accepted"); };
  handlers.scoreFailed = [this](const std::string& why) { heard.push_back("score refused: " + why); };
  client->create(std::move(handlers));
  // The argument forms matter for the lines checked below: 12.5 keeps its fraction, 3 is written
  // without one, and a missing id goes out as null instead of being left off.
  client->submitScore(std::string("CgkI"), 12.5);
  client->submitScore(std::nullopt, 3);
  client->unlockAchievement(std::nullopt);
  deliver();
  EXPECT_EQ(heard, (Calls{"sign-in failed: no account", "signed in", "score accepted", "score refused: stale"}));
  EXPECT_TRUE(called(R"(com.quillfern.playgames.submitScore("CgkI", 12.5) -> null)"));
  EXPECT_TRUE(called(R"(com.quillfern.playgames.submitScore(null, 3) -> null)"));
  EXPECT_TRUE(called(R"(com.quillfern.playgames.unlockAchievement(null) -> null)"));
}

TEST_F(NativeClientsTest, WithoutItsExtensionThePlayGamesServiceIsNotOnTheDeviceAndTheGameCircleCannotBeMade) {
  EXPECT_FALSE(nativePlayGamesClient()->available());
  // The two services treat absence differently: Play Games can be asked and answers false, while
  // making GameCircle throws, so its caller has to be ready for the exception.
  EXPECT_THROW(nativeGameCircleClient()->create({"Achievements"}, {}), qf::NativeExtensionError);
  // Neither reply is a flag: "yes" is a text and 1 is a number. Both would pass a loose truth
  // test, and both must read as false.
  define("com.quillfern.playgames", {{"isSupported", "yes"}, {"isSignedIn", 1}});
  auto client = nativePlayGamesClient();
  EXPECT_FALSE(client->available()) << "only a flag that is true counts";
  EXPECT_FALSE(client->signedIn());
}

TEST_F(NativeClientsTest, GameCircleIsMadeWithItsFeatureListAndReportsItsReadiness) {
  define("com.quillfern.gamecircle", {{"create", {}}, {"submitScore", {}}, {"updateAchievement", {}}}, "create",
         {{"serviceNotReady", "offline", 0}, {"serviceReady", "signed in", 0}});
  auto client = nativeGameCircleClient();
  IGameCircleClient::Handlers handlers;
  handlers.ready = [this](const std::string& text) { heard.push_back("ready: " + text); };
  handlers.notReady = [this](const std::string& text) { heard.push_back("not ready: " + text); };
  // The features travel as one list argument, not as one argument each, as the bracketed form in
  // the trace line below shows.
  client->create({"Achievements", "Leaderboards"}, std::move(handlers));
  client->submitScore("HighScores", 99);
  client->updateAchievement("first", 100);
  deliver();
  // Readiness can follow an earlier refusal: both reports arrive, in the order they were scripted.
  EXPECT_EQ(heard, (Calls{"not ready: offline", "ready: signed in"}));
  EXPECT_TRUE(called(R"(com.quillfern.gamecircle.create(["Achievements","Leaderboards"]) -> null)"));
  EXPECT_TRUE(called(R"(com.quillfern.gamecircle.submitScore("HighScores", 99) -> null)"));
  EXPECT_TRUE(called(R"(com.quillfern.gamecircle.updateAchievement("first", 100) -> null)"));
}

// The userUpdated status carries an empty text, so the 120 and 3 that its handler hears come from
// the getUser reply. A userAction status does carry its text: two known texts get their own kind,
// another one becomes the third kind, and the text is passed on in all three cases.
TEST_F(NativeClientsTest, TheRewardsServicesValuesAreAskedForAndItsUserActionsSorted) {
  qf::Object user;
  user.set("pointBalance", 120);
  user.set("unclaimedAchievementCount", 3);
  qf::Object pending;
  pending.set("action", "level_end");
  pending.set("isCustom", true);
  pending.set("message", "Ten levels!");
  define("com.quillfern.sessionm",
         {{"isSupported", true}, {"startSession", {}}, {"getVersion", "2.1.0"}, {"getUser", qf::Value(std::move(user))},
          {"getUnclaimedAchievement", qf::Value(std::move(pending))}, {"shouldShowBadge", true}},
         "startSession",
         {{"userUpdated", "", 0}, {"userAction", "dismissedUnclaimed", 0}, {"userAction", "claimed", 0},
          {"userAction", "portalOpened", 0}, {"sessionStateChanged", "started", 0}});
  auto client = nativeSessionMClient();
  ISessionMClient::Handlers handlers;
  handlers.userUpdated = [this](int points, int unclaimed) {
    heard.push_back("user " + std::to_string(points) + " " + std::to_string(unclaimed));
  };
  handlers.userAction = [this](ISessionMClient::UserAction action, const std::string& text) {
    // Indexed by the enum's number, so the names must stay in the enumerators' order: dismissed at
    // 0, claimed at 1, other at 2.
    static const char* NAMES[] = {"dismissed", "claimed", "other"};
    heard.push_back(std::string(NAMES[int(action)]) + " " + text);
  };
  handlers.sessionStateChanged = [this](const std::string& state) { heard.push_back("state " + state); };
  EXPECT_TRUE(client->available());
  client->startSession("sm-1", std::move(handlers));
  deliver();
  EXPECT_TRUE(called("com.quillfern.sessionm.startSession(***) -> null"));
  // The masked line above covers only the start call; this loop goes through every captured line,
  // so the id may not slip out through another one either.
  for (const auto& line : trace.lines()) EXPECT_EQ(line.text.find("sm-1"), std::string::npos) << line.text;
  EXPECT_EQ(heard, (Calls{"user 120 3", "dismissed dismissedUnclaimed", "claimed claimed", "other portalOpened",
                          "state started"}));
  EXPECT_EQ(client->version(), "2.1.0");
  // Taken from the same getUser object that fed the handler, where it is stored as
  // unclaimedAchievementCount.
  EXPECT_EQ(client->unclaimedAchievementCount(), 3);
  EXPECT_TRUE(client->badgeWanted());
  auto achievement = client->pendingAchievement();
  ASSERT_TRUE(achievement);
  EXPECT_EQ(achievement->action, "level_end");
  EXPECT_TRUE(achievement->custom);
  EXPECT_EQ(achievement->message, "Ten levels!");
}

// Each value is off in its own way: the count is negative, the pending achievement is a text
// instead of an object, and the badge and version functions do not exist. The clients answer with
// none, false or "unknown" and do not throw.
TEST_F(NativeClientsTest, RewardsValuesOfAnotherShapeReadAsNone) {
  qf::Object user;
  user.set("unclaimedAchievementCount", -4);
  define("com.quillfern.sessionm", {{"getUser", qf::Value(std::move(user))}, {"getUnclaimedAchievement", "none"}});
  auto client = nativeSessionMClient();
  EXPECT_EQ(client->unclaimedAchievementCount(), std::nullopt);
  EXPECT_EQ(client->pendingAchievement(), std::nullopt);
  EXPECT_FALSE(client->badgeWanted()) << "a function the extension lacks";
  EXPECT_EQ(client->version(), "unknown");
}

} // namespace
} // namespace services
