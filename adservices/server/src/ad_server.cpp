/*
 * Builds an address from a call name and a query, sends it as one GET and passes the outcome to
 * either the reply or the failure callback. All failures share one step, which traces the reason
 * before it checks that the caller still lives. No state is kept between requests.
 */
#include "ads/server/ad_server.hpp"

#include "ads/contracts/ad_trace.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/http.hpp"
#include "qf/loop.hpp"
#include "qf/percent_encoding.hpp"

namespace ads {

std::string AdServer::addressOf(const services::ServerAddresses& servers, const std::string& call,
                                const AdQuery& query) {
  std::string address = servers.base(services::MakerServer::GameData) + "api/" + call;
  // The first pair follows '?' and later ones '&', as in "?a=1&b=2"; an empty query adds neither.
  char separator = '?';
  for (const auto& [key, value] : query) {
    address += separator + qf::encodeURIComponent(key) + "=" + qf::encodeURIComponent(value);
    separator = '&';
  }
  return address;
}

void AdServer::get(const services::ServerAddresses& servers, const std::string& call, const AdQuery& query,
                   std::weak_ptr<void> alive, Reply onReply, Failure onFailure) {
  qf::Domain::Scope hostCode(nullptr);
  std::string address = addressOf(servers, call, query);
  adTrace("request " + address);
  auto fail = [call, alive, onFailure](const std::string& why) {
    adTrace(call + " failed: " + why);
    if (!alive.expired() && onFailure) onFailure(why);
  };
  if (services::isPlaceholderAddress(address)) {
    // Posted instead of called, so that this failure too arrives after get has returned.
    qf::Loop::instance().post([fail] { fail("no server configured"); });
    return;
  }
  qf::HttpOptions options;
  options.maxBodyBytes = MAX_REPLY_BYTES;
  qf::HttpRequest::send(
      qf::HttpMethod::Get, address, {}, {},
      [call, alive, onReply, fail](qf::HttpOutcome outcome, const qf::HttpResponse& response) {
        if (outcome != qf::HttpOutcome::Ok) return fail(response.error.empty() ? qf::toString(outcome) : response.error);
        if (response.status < 200 || response.status > 299) return fail("HTTP " + std::to_string(response.status));
        adTrace(call + " answered");
        if (!alive.expired() && onReply) onReply(response.text());
      },
      {}, options);
}

} // namespace ads
