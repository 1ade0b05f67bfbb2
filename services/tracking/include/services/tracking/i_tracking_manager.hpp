#pragma once
// The one door to analytics: callers name an event and never learn which
// services receive it.
#include "qf/value.hpp"

#include <string>

namespace services {

class ITrackingManager {
public:
  virtual ~ITrackingManager() = default;
  virtual void trackCustomEvent(const std::string& name) = 0;
  // `params` may be null.
  virtual void trackCustomEventWithParams(const std::string& event, const qf::Value& params) = 0;
  virtual void endSession() = 0;
};

} // namespace services
