/*
 * Passes insights calls to the host object by name, in editions that include them. The object
 * holds no state of its own: loading, recording and querying each go to the host, and the two
 * queries convert its answer, which is null when there is no host or the call fails.
 */
#include "class_state.hpp"

#if QF_HOSTAPI_V2

namespace QF_HOSTAPI_NS {

using detail::apiCall;

void InsightsAPI::init(const std::string& first, const std::string& second) {
  apiCall("insightsInit", {first, second});
}
void InsightsAPI::loadAB(const std::string& text) { apiCall("insightsLoadAB", {text}); }
void InsightsAPI::recordEvent(const std::string& text) { apiCall("insightsEvent", {text}); }
bool InsightsAPI::isABLoaded(const std::string& text) { return apiCall("insightsIsABLoaded", {text}).toFlag(); }
std::optional<std::string> InsightsAPI::getABVariable(const std::string& first, const std::string& second,
                                                      const std::string& third) {
  return apiCall("insightsGetABVariable", {first, second, third}).toTextOrNull();
}

} // namespace QF_HOSTAPI_NS

#endif
