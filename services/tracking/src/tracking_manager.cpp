/*
 * Hands tracked events to up to two services, a page-view tracker and an event logger, which
 * create makes when their settings exist and gives one shared collector. An event is written to
 * the debug text and the trace, then goes through report to the services that started. A service
 * without its setting, or one that could not start, stays null and is skipped.
 */
#include "services/tracking/tracking_manager.hpp"

#include "analytics_collector.hpp"
#include "desktop_analytics.hpp"
#include "services/port/host_port.hpp"
#include "services/port/settings_view.hpp"

#include "qf/log.hpp"

namespace services {

std::shared_ptr<TrackingManager> TrackingManager::create(HostPort& port, const SettingsView& settings,
                                                         std::optional<std::string> collectorAddress) {
  std::shared_ptr<TrackingManager> made(new TrackingManager(port));
  auto collector = analytics::Collector::create(std::move(collectorAddress));
  if (auto trackingId = settings.get("ana")) {
    // Making the tracker before the logger puts the launch page view ahead of the session start
    // among the posted bodies.
    made->pageViews_ = analytics::makePageViewTracker(*trackingId, collector);
    if (!made->pageViews_) port.textDebug("TrackingManager: page-view tracking is not supported here");
  }
  if (auto apiKey = settings.get("flr")) {
    made->events_ = analytics::makeEventLogger(*apiKey, collector);
    if (!made->events_) port.textDebug("TrackingManager: the event logger could not start its session");
  }
  return made;
}

void TrackingManager::trackCustomEvent(const std::string& name) {
  port_.textDebug("TrackingManager: " + name);
  qf::trace::write("track", name);
  report(name, {});
}

void TrackingManager::trackCustomEventWithParams(const std::string& event, const qf::Value& params) {
  port_.textDebug("TrackingManager:: trackCustomEventWithParams - " + event);
  qf::trace::write("track", params.isNull() ? event : event + " " + params.debugString());
  report(event, params);
}

void TrackingManager::report(const std::string& event, const qf::Value& params) {
  if (events_) events_->report(event, params);
  if (pageViews_) pageViews_->report(event, params);
}

void TrackingManager::endSession() {
  // The logger is kept after this, so an event tracked later is still posted, after the session's
  // end.
  if (events_) events_->endSession();
}

} // namespace services
