// The analytics facade with the desktop's services, posting to a fake collector.
#include "services/tracking/tracking_manager.hpp"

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
constexpr const char* API_KEY = "FLR7Q2ZK9VJ3MXW8BNC4";

class TrackingTest : public ::testing::Test {
protected:
  void SetUp() override {
    HostPort::install(recording.port);
    server.answer("/collect", [](const qf::fake::ReceivedRequest&) { return qf::fake::Reply::text("", 204); });
    setAnalyticsCollector(server.base() + "collect");
  }
  void TearDown() override {
    HostPort::install(nullptr);
    resetServerBases();
    EXPECT_EQ(qf::HttpRequest::pendingCount(), 0u);
  }

  void settings(bool ana, bool flr) {
    if (ana) recording.port->settings["ana"] = TRACKING_ID;
    if (flr) recording.port->settings["flr"] = API_KEY;
  }

  // The bodies the collector got, in order, once everything was delivered.
  std::vector<std::string> posted() {
    EXPECT_TRUE(qf::fake::turnLoopUntil([] { return qf::HttpRequest::pendingCount() == 0; }));
    std::vector<std::string> bodies;
    for (const auto& request : server.requests("/collect")) {
      EXPECT_EQ(request.method, "POST");
      EXPECT_EQ(request.header("Content-Type"), "application/json");
      bodies.push_back(request.body);
    }
    return bodies;
  }

  static std::string pageView(const std::string& page) {
    return R"({"service":"pageView","trackingId":")" + std::string(TRACKING_ID) + R"(","page":")" + page + R"("})";
  }
  static std::string event(const std::string& rest) {
    return R"({"service":"events","apiKey":")" + std::string(API_KEY) + R"(",)" + rest + "}";
  }

  static qf::Value params() {
    qf::Object p;
    p.set("level", 3);
    p.set("mode", "arcade");
    return p;
  }

  fakes::RecordingServices recording;
  qf::fake::FakeMakerServer server;
};

TEST_F(TrackingTest, WithoutEitherSettingEventsOnlyWriteTheirLines) {
  qf::trace::Capture trace;
  auto tracking = TrackingManager::create();
  tracking->trackCustomEvent("GameDeactivate");
  tracking->trackCustomEventWithParams("levelUp", params());
  tracking->endSession();
  EXPECT_FALSE(tracking->pageViewTrackerInUse());
  EXPECT_FALSE(tracking->eventLoggerInUse());
  EXPECT_TRUE(posted().empty());
  EXPECT_EQ(trace.texts("track"), (std::vector<std::string>{"GameDeactivate", R"(levelUp {"level":3,"mode":"arcade"})"}));
  EXPECT_EQ(recording.calls.of("host.textDebug"),
            (std::vector<std::string>{"host.textDebug(TrackingManager: GameDeactivate)",
                                      "host.textDebug(TrackingManager:: trackCustomEventWithParams - levelUp)"}));
}

TEST_F(TrackingTest, ThePageViewTrackerAloneSeesTheLaunchAndEveryEventAsAPageView) {
  settings(true, false);
  auto tracking = TrackingManager::create();
  tracking->trackCustomEvent("GameDeactivate");
  tracking->trackCustomEventWithParams("levelUp", params());
  tracking->endSession();
  EXPECT_EQ(posted(), (std::vector<std::string>{pageView("GameLaunch"), pageView("GameDeactivate"), pageView("levelUp")}));
}

TEST_F(TrackingTest, TheEventLoggerAloneHasASessionAroundEventsWithTheirParameters) {
  settings(false, true);
  auto tracking = TrackingManager::create();
  tracking->trackCustomEvent("GameQuit");
  tracking->trackCustomEventWithParams("levelUp", params());
  tracking->trackCustomEventWithParams("noParams", qf::Value());
  tracking->endSession();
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
  auto tracking = TrackingManager::create();
  tracking->trackCustomEventWithParams("shareImage", params());
  EXPECT_EQ(posted(), (std::vector<std::string>{pageView("GameLaunch"), event(R"("session":"start")"),
                                                event(R"("event":"shareImage","params":{"level":3,"mode":"arcade"})"),
                                                pageView("shareImage")}));
  EXPECT_EQ(trace.texts("track"),
            (std::vector<std::string>{"page view GameLaunch", "session start", R"(shareImage {"level":3,"mode":"arcade"})",
                                      R"(event shareImage {"level":3,"mode":"arcade"})", "page view shareImage"}));
}

TEST_F(TrackingTest, AServiceThatCannotStartStaysOffAndSaysSo) {
  recording.port->settings["ana"] = "";
  recording.port->settings["flr"] = "";
  auto tracking = TrackingManager::create();
  tracking->trackCustomEvent("GameQuit");
  EXPECT_FALSE(tracking->pageViewTrackerInUse());
  EXPECT_FALSE(tracking->eventLoggerInUse());
  EXPECT_TRUE(posted().empty());
  EXPECT_EQ(recording.calls.of("host.textDebug").size(), 3u);
}

TEST_F(TrackingTest, TheIdAndTheKeyReachNoLineOnlyThePostedBodies) {
  settings(true, true);
  qf::trace::Capture trace;
  auto tracking = TrackingManager::create();
  tracking->trackCustomEvent("GameQuit");
  tracking->endSession();
  EXPECT_EQ(posted().size(), 5u);
  for (const auto& line : trace.lines()) {
    EXPECT_EQ(line.text.find(TRACKING_ID), std::string::npos) << line.category << " " << line.text;
    EXPECT_EQ(line.text.find(API_KEY), std::string::npos) << line.category << " " << line.text;
  }
  for (const std::string& call : recording.calls.calls()) {
    if (call.starts_with("host.setting")) continue;
    EXPECT_EQ(call.find(TRACKING_ID), std::string::npos) << call;
    EXPECT_EQ(call.find(API_KEY), std::string::npos) << call;
  }
}

TEST_F(TrackingTest, ACollectorThatFailsLosesOnlyThatReport) {
  settings(true, false);
  server.fault("/collect", Fault::Drop, 1);
  auto tracking = TrackingManager::create();
  tracking->trackCustomEvent("next");
  server.fault("/collect", Fault::ServerError, 1);
  tracking->trackCustomEvent("third");
  tracking->trackCustomEvent("fourth");
  auto bodies = posted();
  EXPECT_EQ(bodies, (std::vector<std::string>{pageView("GameLaunch"), pageView("next"), pageView("third"),
                                              pageView("fourth")}));
}

TEST_F(TrackingTest, WithoutACollectorTheServicesWriteOnlyTheTrace) {
  setAnalyticsCollector(std::nullopt);
  settings(true, true);
  qf::trace::Capture trace;
  TrackingManager::create()->trackCustomEvent("GameQuit");
  EXPECT_TRUE(posted().empty());
  EXPECT_TRUE(trace.contains("track", "page view GameQuit"));
  EXPECT_TRUE(trace.contains("track", "event GameQuit"));
}

TEST_F(TrackingTest, TheInstanceIsMadeOnFirstUseFromTheSettingsThen) {
  TrackingManager::create();
  settings(true, false);
  auto first = TrackingManager::getInstance();
  EXPECT_FALSE(first->pageViewTrackerInUse()) << "kept from before the setting";
  auto made = TrackingManager::create();
  EXPECT_TRUE(made->pageViewTrackerInUse());
  EXPECT_EQ(TrackingManager::getInstance(), made);
  posted();
}

} // namespace
} // namespace services
