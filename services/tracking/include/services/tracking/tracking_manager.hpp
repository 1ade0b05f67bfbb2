#pragma once
// The analytics facade, made from the settings of the moment it is made:
// the page-view tracker for the tracking id of setting `ana`, the event
// logger for the API key of setting `flr`. Every event is traced (category
// "track", the name, then the parameters when there are any); on a desktop
// the services themselves write what they take to the trace and, when the
// run names an analytics collector, post it there. The id and the key never
// reach a debug or trace line.
#include "services/tracking/analytics_provider.hpp"
#include "services/tracking/i_tracking_manager.hpp"

#include <memory>
#include <optional>
#include <string>

namespace services {

class HostPort;
class SettingsView;

class TrackingManager : public ITrackingManager {
public:
  // Makes the facade from the settings now; events go on to `collector`
  // when there is one. Debug lines go to `port`, which outlives the facade.
  static std::shared_ptr<TrackingManager> create(HostPort& port, const SettingsView& settings,
                                                 std::optional<std::string> collector);

  void trackCustomEvent(const std::string& name) override;
  void trackCustomEventWithParams(const std::string& event, const qf::Value& params) override;
  void endSession() override;

  bool pageViewTrackerInUse() const { return pageViews_ != nullptr; }
  bool eventLoggerInUse() const { return events_ != nullptr; }

private:
  explicit TrackingManager(HostPort& port) : port_(port) {}
  void report(const std::string& event, const qf::Value& params);

  HostPort& port_;
  std::shared_ptr<IAnalyticsProvider> pageViews_, events_;
};

} // namespace services
