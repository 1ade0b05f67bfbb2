// The analytics facade with the desktop's services, posting to a fake collector.
#include "services/tracking/tracking_manager.hpp"

#include "analytics_collector.hpp"

#include "fake_maker_server.hpp"
#include "recording_services.hpp"
#include "turn_loop.hpp"

#include "services/port/host_port.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/http.hpp"
#include "qf/log.hpp"

#include <gtest/gtest.h>

namespace services {
namespace {

using qf::fake::Fault;

constexpr const char* TRACKING_ID = "UA-7730019-42";
constexpr const char* API_KEY = "FLJ2A1BO3JC1SPH8EES2";

class TrackingTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A 204 reply has no body, so a report succeeds with nothing to read back. Tests about failing
    // or long replies replace this answer or add a fault to it.
    server.answer("/collect", [](const qf::fake::ReceivedRequest&) { return qf::fake::Reply::text("", 204); });
    collector = server.base() + "collect";
  }
  // A test that posts must let its requests finish before it ends, which is what posted() does; a
  // request still pending here fails the test.
  void TearDown() override { EXPECT_EQ(qf::HttpRequest::pendingCount(), 0u); }

  // Settings and collector address are taken as they stand at this call, so a test changes them
  // first.
  std::shared_ptr<TrackingManager> make() {
    return TrackingManager::create(*recording.port, *recording.settings, collector);
  }

  // Passing false leaves a setting as it is and does not remove it, so a later call can add a
  // service but not take one away.
  void settings(bool ana, bool flr) {
    if (ana) recording.settings->values["ana"] = TRACKING_ID;
    if (flr) recording.settings->values["flr"] = API_KEY;
  }

  // The bodies the collector got, in order, once everything was delivered.
  std::vector<std::string> posted() {
    // Requests move only while the loop turns, so it runs until none is pending. The server keeps
    // what it received, so a second call returns the earlier bodies again, followed by the new
    // ones.
    EXPECT_TRUE(qf::fake::turnLoopUntil([] { return qf::HttpRequest::pendingCount() == 0; }));
    std::vector<std::string> bodies;
    for (const auto& request : server.requests("/collect")) {
      EXPECT_EQ(request.method, "POST");
      EXPECT_EQ(request.header("Content-Type"), "application/json");
      bodies.push_back(request.body);
    }
    return bodies;
  }

  // Bodies are compared as text, so the order of the members matters here, and the page name goes
  // in without escaping.
  static std::string pageView(const std::string& page) {
    return R"({"service":"pageView","trackingId":")" + std::string(TRACKING_ID) + R"(","page":")" + page + R"("})";
  }
  // The rest is raw JSON members without the outer braces: "session":"start" becomes the last
  // member after service and apiKey.
  static std::string event(const std::string& rest) {
    return R"({"service":"events","apiKey":")" + std::string(API_KEY) + R"(",)" + rest + "}";
  }

  // Level is set before mode because the expected texts list the members in that order.
  static qf::Value params() {
    qf::Object p;
    p.set("level", 3);
    p.set("mode", "arcade");
    return p;
  }

  fakes::RecordingServices recording;
  qf::fake::FakeMakerServer server;
  std::optional<std::string> collector;
};

TEST_F(TrackingTest, WithoutEitherSettingEventsOnlyWriteTheirLines) {
  qf::trace::Capture trace;
  auto tracking = make();
  tracking->trackCustomEvent("GameDeactivate");
  tracking->trackCustomEventWithParams("levelUp", params());
  tracking->endSession();
  EXPECT_FALSE(tracking->pageViewTrackerInUse());
  EXPECT_FALSE(tracking->eventLoggerInUse());
  EXPECT_TRUE(posted().empty());
  // The trace line carries the parameters as JSON after the name; an event without parameters is
  // the bare name.
  EXPECT_EQ(trace.texts("track"), (std::vector<std::string>{"GameDeactivate", R"(levelUp {"level":3,"mode":"arcade"})"}));
  // The host's debug text has the event's name but not its parameters, and the two tracking calls
  // use different prefixes.
  EXPECT_EQ(recording.calls.of("host.textDebug"),
            (std::vector<std::string>{"host.textDebug(TrackingManager: GameDeactivate)",
                                      "host.textDebug(TrackingManager:: trackCustomEventWithParams - levelUp)"}));
}

TEST_F(TrackingTest, ThePageViewTrackerAloneSeesTheLaunchAndEveryEventAsAPageView) {
  settings(true, false);
  auto tracking = make();
  tracking->trackCustomEvent("GameDeactivate");
  tracking->trackCustomEventWithParams("levelUp", params());
  tracking->endSession();
  // The launch page view is posted while the facade is made. The parameters of levelUp are
  // dropped, and endSession adds nothing, since it reaches the event logger alone.
  EXPECT_EQ(posted(), (std::vector<std::string>{pageView("GameLaunch"), pageView("GameDeactivate"), pageView("levelUp")}));
}

TEST_F(TrackingTest, TheEventLoggerAloneHasASessionAroundEventsWithTheirParameters) {
  settings(false, true);
  auto tracking = make();
  tracking->trackCustomEvent("GameQuit");
  tracking->trackCustomEventWithParams("levelUp", params());
  // A null value must leave the params member out of the body altogether, just as trackCustomEvent
  // does.
  tracking->trackCustomEventWithParams("noParams", qf::Value());
  tracking->endSession();
  // Ending the session does not switch the logger off, so this event still arrives, after the
  // session's end.
  tracking->trackCustomEvent("afterTheEnd");
  EXPECT_EQ(posted(), (std::vector<std::string>{
                          event(R"("session":"start")"),
                          event(R"("event":"GameQuit")"),
                          event(R"("event":"levelUp","params":{"level":3,"mode":"arcade"})"),
                          event(R"("event":"noParams")"),
                          event(R"("session":"end")"),
                          event(R"("event":"afterTheEnd")"),
                      }));
}

TEST_F(TrackingTest, WithBothTheEventLoggerHearsEachEventFirst) {
  settings(true, true);
  qf::trace::Capture trace;
  auto tracking = make();
  tracking->trackCustomEventWithParams("shareImage", params());
  // Making the facade starts the tracker first, while report calls the logger first, so the page
  // view leads at launch and comes last for the event.
  EXPECT_EQ(posted(), (std::vector<std::string>{pageView("GameLaunch"), event(R"("session":"start")"),
                                                event(R"("event":"shareImage","params":{"level":3,"mode":"arcade"})"),
                                                pageView("shareImage")}));
  // The facade writes its own line before it calls the services, so the bare shareImage line
  // precedes the two that the services write.
  EXPECT_EQ(trace.texts("track"),
            (std::vector<std::string>{"page view GameLaunch", "session start", R"(shareImage {"level":3,"mode":"arcade"})",
                                      R"(event shareImage {"level":3,"mode":"arcade"})", "page view shareImage"}));
}

TEST_F(TrackingTest, AServiceThatCannotStartStaysOffAndSaysSo) {
  recording.settings->values["ana"] = "";
  recording.settings->values["flr"] = "";
  auto tracking = make();
  tracking->trackCustomEvent("GameQuit");
  EXPECT_FALSE(tracking->pageViewTrackerInUse());
  EXPECT_FALSE(tracking->eventLoggerInUse());
  EXPECT_TRUE(posted().empty());
  // One line for each of the two services that did not start, and one for the event itself.
  EXPECT_EQ(recording.calls.of("host.textDebug").size(), 3u);
}

TEST_F(TrackingTest, TheIdAndTheKeyReachNoLineOnlyThePostedBodies) {
  settings(true, true);
  qf::trace::Capture trace;
  auto tracking = make();
  tracking->trackCustomEvent("GameQuit");
  tracking->endSession();
  // The five are the launch page view, the session start, GameQuit from the logger, GameQuit from
  // the tracker and the session end. Counting them shows that both services were really at work
  // while the lines were collected.
  EXPECT_EQ(posted().size(), 5u);
  for (const auto& line : trace.lines()) {
    EXPECT_EQ(line.text.find(TRACKING_ID), std::string::npos) << line.category << " " << line.text;
    EXPECT_EQ(line.text.find(API_KEY), std::string::npos) << line.category << " " << line.text;
  }
  for (const std::string& call : recording.calls.calls()) {
    // Recorded calls that begin with host.setting are left out of the search, which covers the
    // rest of what the host was asked to do.
    if (call.starts_with("host.setting")) continue;
    EXPECT_EQ(call.find(TRACKING_ID), std::string::npos) << call;
    EXPECT_EQ(call.find(API_KEY), std::string::npos) << call;
  }
}

TEST_F(TrackingTest, ACollectorThatFailsLosesOnlyThatReport) {
  settings(true, false);
  server.fault("/collect", Fault::Drop, 1);
  auto tracking = make();
  tracking->trackCustomEvent("next");
  server.fault("/collect", Fault::ServerError, 1);
  tracking->trackCustomEvent("third");
  tracking->trackCustomEvent("fourth");
  auto bodies = posted();
  // Four reports give four bodies in their order: a report that fails is not posted a second time,
  // and it does not hold back those after it. The server lists a request even when a fault spoils
  // its reply.
  EXPECT_EQ(bodies, (std::vector<std::string>{pageView("GameLaunch"), pageView("next"), pageView("third"),
                                              pageView("fourth")}));
}

TEST_F(TrackingTest, TheCollectorsReplyIsCutOffPastItsLimitAndFailsThatReportOnly) {
  settings(true, false);
  qf::trace::Capture trace;
  auto answerOfSize = [&](std::size_t size) {
    // The size is captured by value because the server keeps this handler after answerOfSize has
    // returned.
    server.answer("/collect", [size](const qf::fake::ReceivedRequest&) {
      return qf::fake::Reply::text(std::string(size, 'a'));
    });
  };
  // A reply of exactly the limit is still accepted; the second half of the test adds one byte,
  // which is the smallest reply that fails.
  answerOfSize(analytics::Collector::MAX_REPLY_BYTES);
  auto tracking = make();
  EXPECT_EQ(posted().size(), 1u);
  EXPECT_FALSE(trace.contains("track", "collector failed"));

  answerOfSize(analytics::Collector::MAX_REPLY_BYTES + 1);
  tracking->trackCustomEvent("next");
  // Two bodies in all, the launch page view and next: the report had already been sent when its
  // reply was refused.
  EXPECT_EQ(posted().size(), 2u);
  EXPECT_TRUE(trace.contains("track", "collector failed: reply longer than " +
                                          std::to_string(analytics::Collector::MAX_REPLY_BYTES) + " bytes"));
}

TEST_F(TrackingTest, ACollectorOnAPlaceholderHostIsNeverAsked) {
  collector = "https://collect.quillfern.example/collect";
  settings(true, false);
  qf::trace::Capture trace;
  make()->trackCustomEvent("next");
  // Checked without turning the loop first, so a request that had been started would still be
  // counted here.
  EXPECT_EQ(qf::HttpRequest::pendingCount(), 0u);
  EXPECT_EQ(trace.texts("http"), std::vector<std::string>{});
  EXPECT_TRUE(trace.contains("track", "page view next"));
  EXPECT_TRUE(trace.contains("track", "collector failed: no server configured"));
}

TEST_F(TrackingTest, WithoutACollectorTheServicesWriteOnlyTheTrace) {
  // With no address at all the services still start and write their trace lines; nothing is
  // posted.
  collector.reset();
  settings(true, true);
  qf::trace::Capture trace;
  make()->trackCustomEvent("GameQuit");
  EXPECT_TRUE(posted().empty());
  EXPECT_TRUE(trace.contains("track", "page view GameQuit"));
  EXPECT_TRUE(trace.contains("track", "event GameQuit"));
}

TEST_F(TrackingTest, EachFacadeIsMadeFromTheSettingsAtItsMaking) {
  auto before = make();
  settings(true, false);
  auto after = make();
  EXPECT_FALSE(before->pageViewTrackerInUse()) << "kept from before the setting";
  EXPECT_TRUE(after->pageViewTrackerInUse());
  // Called to let the second facade's launch page view finish, as TearDown demands; the bodies
  // themselves do not matter here.
  posted();
}

} // namespace
} // namespace services
