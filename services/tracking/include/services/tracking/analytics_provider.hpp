#pragma once
// One analytics service of the platform as the facade sees it: it takes
// named events and, where it keeps one, ends its session. Which events a
// service passes on, and how, is its own business.
#include "qf/value.hpp"

#include <string>

namespace services {

class IAnalyticsProvider {
public:
  virtual ~IAnalyticsProvider() = default;
  // One event; `params` is null when the event has none.
  virtual void report(const std::string& event, const qf::Value& params) = 0;
  virtual void endSession() = 0;
};

} // namespace services
