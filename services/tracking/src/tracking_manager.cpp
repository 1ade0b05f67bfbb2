#include "services/tracking/tracking_manager.hpp"

#include "analytics_collector.hpp"
#include "desktop_analytics.hpp"
#include "services/port/host_port.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/log.hpp"

namespace services {
namespace {

std::shared_ptr<TrackingManager>& instance() {
  static std::shared_ptr<TrackingManager> made;
  return made;
}

} // namespace

std::shared_ptr<TrackingManager> TrackingManager::create() {
  HostPort& host = HostPort::current();
  std::shared_ptr<TrackingManager> made(new TrackingManager());
  auto collector = analytics::Collector::create(analyticsCollector());
  if (auto trackingId = host.setting("ana")) {
    made->pageViews_ = analytics::makePageViewTracker(*trackingId, collector);
    if (!made->pageViews_) host.textDebug("TrackingManager: page-view tracking is not supported here");
  }
  if (auto apiKey = host.setting("flr")) {
    made->events_ = analytics::makeEventLogger(*apiKey, collector);
    if (!made->events_) host.textDebug("TrackingManager: the event logger could not start its session");
  }
  instance() = made;
  return made;
}

std::shared_ptr<TrackingManager> TrackingManager::getInstance() { return instance() ? instance() : create(); }

void TrackingManager::trackCustomEvent(const std::string& name) {
  HostPort::current().textDebug("TrackingManager: " + name);
  qf::trace::write("track", name);
  report(name, {});
}

void TrackingManager::trackCustomEventWithParams(const std::string& event, const qf::Value& params) {
  HostPort::current().textDebug("TrackingManager:: trackCustomEventWithParams - " + event);
  qf::trace::write("track", params.isNull() ? event : event + " " + params.debugString());
  report(event, params);
}

void TrackingManager::report(const std::string& event, const qf::Value& params) {
  if (events_) events_->report(event, params);
  if (pageViews_) pageViews_->report(event, params);
}

void TrackingManager::endSession() {
  if (events_) events_->endSession();
}

} // namespace services
