/*
 * Turns each coin operation into a call by name on the host object, with the arguments in the
 * order the host receives them. Nothing is stored here, so an absent host or a failed call shows
 * only as a null answer, which the getters convert and the other operations discard.
 */
#include "class_state.hpp"

namespace QF_HOSTAPI_NS {

using detail::apiCall;
using detail::callbackOrNull;

void CoinsAPI::init(const std::string& appId, int gameId) { apiCall("coinsInit", {appId, gameId}); }
bool CoinsAPI::loggedIn() const { return apiCall("coinsGetLoggedIn").toFlag(); }
std::optional<std::string> CoinsAPI::username() const { return apiCall("coinsGetUsername").toTextOrNull(); }

// A callback left out still takes its place as null, so the list has six entries in either case.
void CoinsAPI::grantCurrency(const std::string& currency, int amount, const std::string& reason,
                             const std::string& trigger, const qf::Function& onSuccess, const qf::Function& onFailed) {
  apiCall("coinsGrant", {currency, amount, reason, trigger, callbackOrNull(onSuccess), callbackOrNull(onFailed)});
}

void CoinsAPI::spendCurrency(const std::string& currency, int amount, const std::string& reason,
                             const std::string& trigger, const qf::Function& onSuccess, const qf::Function& onFailed) {
  apiCall("coinsSpend", {currency, amount, reason, trigger, callbackOrNull(onSuccess), callbackOrNull(onFailed)});
}

} // namespace QF_HOSTAPI_NS
