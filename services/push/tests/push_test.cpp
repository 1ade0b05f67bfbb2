// The push manager against a recording push service, and the reader of the
// notifications the service hands over.
#include "recording_services.hpp"

#include "services/push/easy_push_notification_manager.hpp"
#include "services/port/host_port.hpp"

#include "services/bridges/extension_context.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/native_extension.hpp"

#include <gtest/gtest.h>

namespace services {
namespace {

using Calls = std::vector<std::string>;

// Stands in for the native service: it answers from two flags, records the start, and keeps the
// handlers so that a test can fire events by calling them directly.
class PushService : public IPushService, fakes::Recorder {
public:
  explicit PushService(fakes::CallLog& log) : Recorder(log, "push") {}
  bool supported() override { return isSupported; }
  bool notificationsEnabled() override { return enabled; }
  void start(const std::string& appId, const std::string& senderId, bool third, Handlers h) override {
    record("start", {appId, senderId, fakes::text(third)});
    handlers = std::move(h);
  }
  // Both are read when a manager asks, so a test sets them before it constructs one.
  bool isSupported = true, enabled = true;
  Handlers handlers;
};

// The "kind" entry comes before the link, so finding the link takes a lookup by key and not just
// the first entry.
PushNotification withLink(const std::string& link) {
  PushNotification n;
  n.rawPayload = "{\"aps\":{}}";
  n.badge = "1";
  n.title = "A new puzzle";
  n.custom = {{"kind", "daily"}, {"link", link}};
  return n;
}

class PushTest : public ::testing::Test {
protected:
  Calls opened() const { return recording.calls.of("host.openLink"); }
  Calls debugLines() const { return recording.calls.of("host.textDebug"); }

  fakes::RecordingServices recording;
  // Shares the log of `recording`, which must therefore be declared first; calls to the host and
  // to the push service end up in one sequence.
  std::shared_ptr<PushService> service = std::make_shared<PushService>(recording.calls);
};

// Construction alone starts the service; no further call is made on the manager.
TEST_F(PushTest, ItStartsTheServiceWithTheBuildsIdsAndStaysActive) {
  EasyPushNotificationManager manager(*recording.port, service);
  EXPECT_TRUE(manager.active);
  EXPECT_EQ(recording.calls.of("push."),
            Calls{"push.start(5b2e9d47-c3a1-4f08-9e6d-71a0c4b8f2e3, 318546209713, true)"});
}

TEST_F(PushTest, WithoutSupportOrWithNotificationsOffItLogsOnceAndNeverRegisters) {
  // Notifications stay off in both rounds: the first lacks support as well, the second shows that
  // being turned off is enough by itself.
  for (bool supported : {false, true}) {
    // The log belongs to the fixture and would otherwise still hold the line from the first round.
    recording.calls.clear();
    service->isSupported = supported;
    service->enabled = false;
    EasyPushNotificationManager manager(*recording.port, service);
    EXPECT_FALSE(manager.active);
    // Compares the whole log, not just one prefix, so a push.start call would fail the test as
    // well.
    EXPECT_EQ(recording.calls.calls(), Calls{"host.textDebug(Push is not supported or is turned off...)"});
  }
}

TEST_F(PushTest, ALinkOpensWhenThePlayerOpensOrDismissesTheNotificationNotWhileInFront) {
  EasyPushNotificationManager manager(*recording.port, service);
  // The same link is sent to the front handler first, so the empty list shows that the event
  // decides, not the link.
  service->handlers.inFront(withLink("market://details?id=com.quillfern.bubble"));
  EXPECT_TRUE(opened().empty());
  service->handlers.resumedFrom(withLink("market://details?id=com.quillfern.bubble"));
  service->handlers.alertDismissed(withLink("https://quillfern.example/news"));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(opened(), (Calls{"host.openLink(market://details?id=com.quillfern.bubble)",
                             "host.openLink(https://quillfern.example/news)"}));
  // Every member of the custom payload is logged when the player opens it.
  EXPECT_NE(std::find(debugLines().begin(), debugLines().end(), "host.textDebug(Push custom payload: kind = daily)"),
            debugLines().end());
}

TEST_F(PushTest, ANotificationWithoutALinkOpensNothing) {
  EasyPushNotificationManager manager(*recording.port, service);
  PushNotification plain = withLink("");
  // withLink("") would still carry a "link" entry with an empty value; replacing the list removes
  // the key itself.
  plain.custom = {{"kind", "daily"}};
  service->handlers.resumedFrom(plain);
  service->handlers.alertDismissed(plain);
  EXPECT_TRUE(opened().empty());
}

TEST_F(PushTest, LinksWhoseSchemeTheLinkOpenerRefusesAreDroppedWithALogLine) {
  EasyPushNotificationManager manager(*recording.port, service);
  qf::trace::Capture trace;
  // The last link has the scheme https, which opens in the test above, but ends in a line break;
  // it shows that an allowed scheme alone is not enough.
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "nabidetails2://x", "no scheme at all",
                           "https://ok.example/\n"}) {
    service->handlers.resumedFrom(withLink(link));
  }
  EXPECT_TRUE(opened().empty());
  // One line for each of the five links, so none is dropped silently.
  EXPECT_EQ(trace.texts("log").size(), 5u);
  EXPECT_TRUE(trace.contains("push", "resumed: link dropped, scheme \"javascript\" is not allowed"));
}

TEST_F(PushTest, TokenEventsAreOnlyLoggedAndTheTraceNeverShowsTheIds) {
  // The capture begins before the manager is made, because "started" is traced during
  // construction.
  qf::trace::Capture trace;
  EasyPushNotificationManager manager(*recording.port, service);
  service->handlers.tokenRegistered();
  service->handlers.tokenFailed("SERVICE_NOT_AVAILABLE", "try later");
  // The failure's id is traced but its message, "try later", is not.
  EXPECT_EQ(trace.texts("push"), (Calls{"started", "token registered", "token registration failed: SERVICE_NOT_AVAILABLE"}));
  // Lines of the category "fake" are exempt; every other category is searched for both ids.
  for (const auto& line : trace.lines())
    if (line.category != "fake") {
      EXPECT_EQ(line.text.find(EasyPushNotificationManager::APP_ID), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find(EasyPushNotificationManager::SENDER_ID), std::string::npos) << line.text;
    }
}

// Covers scalarText() and the filter on `custom`: the number 3 reads as "3" and the flag as
// "true", while nested and null members are left out altogether.
TEST(PushNotificationTest, NotificationsReadWithWhatIsMissingOrOfAnotherKindAsEmpty) {
  auto full = parsePushNotification(
      R"({"payload": "raw", "badge": 3, "title": "Hi", "custom": {"link": "market://x", "n": 2, "on": true, "deep": {"a": 1}, "none": null}})");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->rawPayload, "raw");
  EXPECT_EQ(full->badge, "3");
  EXPECT_EQ(full->title, "Hi");
  EXPECT_EQ(full->custom, (std::vector<std::pair<std::string, std::string>>{{"link", "market://x"}, {"n", "2"}, {"on", "true"}}));
  EXPECT_EQ(full->customValue("link"), "market://x");
  // A skipped member looks the same as one that was never sent.
  EXPECT_EQ(full->customValue("deep"), std::nullopt);

  // A wrong type inside the object costs only that field: the list as title becomes an empty text
  // and the text as `custom` gives no entries.
  auto sparse = parsePushNotification(R"({"title": ["x"], "custom": "link"})");
  ASSERT_TRUE(sparse);
  EXPECT_EQ(sparse->title, "");
  EXPECT_TRUE(sparse->custom.empty());

  // Here the whole input is refused, either because it does not parse, as with the empty and the
  // cut-off text, or because it parses to something other than an object.
  for (const char* bad : {"", "[1]", "\"text\"", "{\"title\": ", "null"}) EXPECT_FALSE(parsePushNotification(bad)) << bad;
}

// The push service of this platform, over a simulated extension whose start
// sends every kind of event.
TEST(NativePushServiceTest, EachEventReachesItsHandlerAndAnUnreadableNotificationIsDropped) {
  // The loop and the simulated extensions are shared across the process, so what earlier tests
  // left is cleared before this one defines its own.
  qf::Loop::instance().useManualClock();
  qf::clearSimulatedExtensions();
  forgetProcessContexts();
  qf::SimulatedExtension push{"com.quillfern.easypush", {}};
  // The two answers differ so that a mix-up between the two queries would show.
  push.functions["isSupported"].reply.result = true;
  push.functions["areNotificationsEnabled"].reply.result = false;
  // Seven statuses for six expected entries: the first "alertDismissed" lacks its closing brace
  // and is dropped, and the complete one after it shows that later events still arrive.
  push.functions["start"].reply.statuses = {
      {"tokenRegistered", "", 0},
      {"tokenFailed", R"({"id": "E42", "message": "no network"})", 0},
      {"tokenFailed", "not json", 0},
      {"notificationInFront", R"({"title": "front"})", 0},
      {"resumedFromNotification", R"({"title": "resumed", "custom": {"link": "market://x"}})", 0},
      {"alertDismissed", R"({"title": "dismissed")", 0},
      {"alertDismissed", R"({"title": "dismissed"})", 0}};
  // Must come before nativePushService(), whose constructor opens the extension's context.
  qf::defineSimulatedExtension(std::move(push));
  auto service = nativePushService();
  EXPECT_TRUE(service->supported());
  EXPECT_FALSE(service->notificationsEnabled());

  Calls heard;
  IPushService::Handlers handlers;
  handlers.tokenRegistered = [&] { heard.push_back("token"); };
  handlers.tokenFailed = [&](const std::string& id, const std::string& message) {
    heard.push_back("failed " + id + " " + message);
  };
  // `how` is captured by value because the returned handler outlives this call; `heard` is
  // captured by reference and outlives the handlers' use.
  auto named = [&](const char* how) {
    return [&heard, how](const PushNotification& n) {
      heard.push_back(std::string(how) + " " + n.title + " " + n.customValue("link").value_or("-"));
    };
  };
  handlers.inFront = named("front");
  handlers.resumedFrom = named("resumed");
  handlers.alertDismissed = named("dismissed");
  qf::trace::Capture trace;
  service->start("app", "sender", true, std::move(handlers));
  // The clock is manual, so the loop has to be advanced by hand before the results are checked.
  qf::Loop::instance().advance(1);
  // "failed" with two blanks after it comes from the level "not json", whose id and message are
  // both empty. The "-" marks a notification without a link.
  EXPECT_EQ(heard, (Calls{"token", "failed E42 no network", "failed  ", "front front -", "resumed resumed market://x",
                          "dismissed dismissed -"}));
  EXPECT_TRUE(trace.contains("log", "push: a notification that does not read was dropped"));
  qf::clearSimulatedExtensions();
}

} // namespace
} // namespace services
