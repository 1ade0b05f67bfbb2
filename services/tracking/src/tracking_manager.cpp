// Stand-in until the analytics facade is built: events reach the trace only.
#include "services/tracking_manager.hpp"

#include "qf/log.hpp"

namespace services {

TrackingManager::TrackingManager() { qf::log::info("absent: TrackingManager"); }

void TrackingManager::trackCustomEvent(const std::string& name) { qf::trace::write("track", name); }

void TrackingManager::trackCustomEventWithParams(const std::string& event, const qf::Value& params) {
  qf::trace::write("track", params.isNull() ? event : event + " " + params.debugString());
}

void TrackingManager::endSession() {}

} // namespace services
