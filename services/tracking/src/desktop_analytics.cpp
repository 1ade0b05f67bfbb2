/*
 * Turns tracked events into reports for a shared collector, each with one text for the trace and
 * one body for posting. Both services report once on being made, a launch page or a session start,
 * so that report precedes any event passed to them later.
 */
#include "desktop_analytics.hpp"

namespace services::analytics {
namespace {

// Builds the body from key and value pairs; a member that does not apply is simply left out of the
// list.
qf::Value report(std::initializer_list<std::pair<const char*, qf::Value>> members) {
  qf::Object body;
  for (const auto& [key, value] : members) body.set(key, value);
  return body;
}

class PageViewTracker final : public IAnalyticsProvider {
public:
  PageViewTracker(std::string trackingId, std::shared_ptr<Collector> collector)
      : trackingId_(std::move(trackingId)), collector_(std::move(collector)) {}
  void report(const std::string& event, const qf::Value&) override { pageView(event); }
  void endSession() override {}
  void pageView(const std::string& page) {
    // The namespace is needed because the class's own report() hides the free function.
    collector_->deliver("page view " + page,
                        analytics::report({{"service", "pageView"}, {"trackingId", trackingId_}, {"page", page}}));
  }

private:
  std::string trackingId_;
  std::shared_ptr<Collector> collector_;
};

class EventLogger final : public IAnalyticsProvider {
public:
  EventLogger(std::string apiKey, std::shared_ptr<Collector> collector)
      : apiKey_(std::move(apiKey)), collector_(std::move(collector)) {
    // Started in the constructor, so a logger cannot exist without its session start having been
    // delivered.
    session("start");
  }
  void report(const std::string& event, const qf::Value& params) override {
    // Null parameters leave out the "params" member and add nothing to the trace text.
    if (params.isNull()) {
      collector_->deliver("event " + event, analytics::report({{"service", "events"}, {"apiKey", apiKey_}, {"event", event}}));
      return;
    }
    collector_->deliver("event " + event + " " + params.debugString(),
                        analytics::report({{"service", "events"}, {"apiKey", apiKey_}, {"event", event}, {"params", params}}));
  }
  void endSession() override { session("end"); }

private:
  void session(const char* step) {
    collector_->deliver(std::string("session ") + step,
                        analytics::report({{"service", "events"}, {"apiKey", apiKey_}, {"session", step}}));
  }
  std::string apiKey_;
  std::shared_ptr<Collector> collector_;
};

} // namespace

std::shared_ptr<IAnalyticsProvider> makePageViewTracker(const std::string& trackingId,
                                                        std::shared_ptr<Collector> collector) {
  // An empty id gives a null pointer, so callers must test the result before using it.
  if (trackingId.empty()) return nullptr;
  auto tracker = std::make_shared<PageViewTracker>(trackingId, std::move(collector));
  tracker->pageView("GameLaunch");
  return tracker;
}

std::shared_ptr<IAnalyticsProvider> makeEventLogger(const std::string& apiKey, std::shared_ptr<Collector> collector) {
  if (apiKey.empty()) return nullptr;
  return std::make_shared<EventLogger>(apiKey, std::move(collector));
}

} // namespace services::analytics
