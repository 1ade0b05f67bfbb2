/*
 * Forwards the email subscription and the stat log to the host object by name, with omitted
 * callbacks sent as null. Neither call returns anything, so the outcome can reach the game only
 * through those callbacks.
 */
#include "class_state.hpp"

namespace QF_HOSTAPI_NS {

using detail::apiCall;
using detail::callbackOrNull;

void GamedataAPI::subscribe(const std::string& email, const std::string& name, const qf::Function& onSuccess,
                            const qf::Function& onFailed) {
  apiCall("gamedataSubscribeEmail", {email, name, callbackOrNull(onSuccess), callbackOrNull(onFailed)});
}

void GamedataAPI::logStat(int stat, const std::string& data, const qf::Function& onSuccess,
                          const qf::Function& onFailed) {
  apiCall("gamedataLogStat", {stat, data, callbackOrNull(onSuccess), callbackOrNull(onFailed)});
}

} // namespace QF_HOSTAPI_NS
