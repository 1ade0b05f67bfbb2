#pragma once
// The analytics facade, made from the settings of the moment it is made.
// Every event is traced (category "track", the name, then the parameters
// when there are any).
#include "services/i_tracking_manager.hpp"

namespace services {

class TrackingManager : public ITrackingManager {
public:
  TrackingManager();
  void trackCustomEvent(const std::string& name) override;
  void trackCustomEventWithParams(const std::string& event, const qf::Value& params) override;
  void endSession() override;
};

} // namespace services
