#pragma once
// The desktop's two analytics services, delivering through the collector.
#include "analytics_collector.hpp"
#include "services/tracking/analytics_provider.hpp"

#include <memory>
#include <string>

namespace services::analytics {

// A page-view tracker for `trackingId`; none when the platform has no
// tracker for it (an empty id). It sends "GameLaunch" when made; every
// event reaches it as a page view of the event's name, without parameters.
std::shared_ptr<IAnalyticsProvider> makePageViewTracker(const std::string& trackingId,
                                                        std::shared_ptr<Collector> collector);

// An event logger whose session starts, with `apiKey`, when it is made;
// none when the session cannot start (an empty key).
std::shared_ptr<IAnalyticsProvider> makeEventLogger(const std::string& apiKey, std::shared_ptr<Collector> collector);

} // namespace services::analytics
