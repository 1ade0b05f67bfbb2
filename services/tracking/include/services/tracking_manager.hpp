#pragma once
// The one door to analytics: callers name an event and never learn which
// services receive it. Every event is traced (category "track", the name,
// then the parameters when there are any).
#include "qf/value.hpp"

#include <string>

namespace services {

class TrackingManager {
public:
  // The facade, made on first use from the settings of that moment.
  static TrackingManager& getInstance();
  static void trackCustomEvent(const std::string& name);
  // `params` may be null.
  static void trackCustomEventWithParams(const std::string& event, const qf::Value& params);
  static void endSession();

private:
  TrackingManager();
};

} // namespace services
