/*
 * Sends one install report to one destination and remembers its acceptance. run() stops early if
 * the store already holds the destination, then gathers the data through ReferralExtension,
 * applies the tag filter, builds the form body and posts it unless the address is a placeholder.
 * The reply handler runs later and is the one place that marks acceptance; the other endings leave
 * the store untouched, so the next run tries again.
 */
#include "services/referral/referral_transmitter.hpp"

#include "services/referral/referral_extension.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/domain.hpp"
#include "qf/http.hpp"
#include "qf/local_store.hpp"
#include "qf/log.hpp"
#include "qf/percent_encoding.hpp"

namespace services {
namespace {

// Replies are a word or two; a server cannot make us hold more.
constexpr std::int64_t MAX_REPLY_BYTES = 64 * 1024;

void note(const std::string& text) { qf::trace::write("referral", text); }

bool accepted(const std::string& destination) {
  qf::Value kept = qf::LocalStore::get(ReferralTransmitter::STORE_NAME)->value(destination);
  // A missing entry, or one that is no flag, counts as not accepted.
  return kept.isFlag() && kept.flag();
}

void markAccepted(const std::string& destination) {
  auto store = qf::LocalStore::get(ReferralTransmitter::STORE_NAME);
  store->set(destination, true);
  store->flush();
}

void appendField(std::string& body, std::string_view key, std::string_view value) {
  if (!body.empty()) body += '&';
  body += qf::encodeURIComponent(key) + "=" + qf::encodeURIComponent(value);
}

} // namespace

ReferralTransmitter::ReferralTransmitter(std::string destination, std::string context, std::string endpoint,
                                         std::string expectedResponse, std::string tagFilter)
    : destination_(std::move(destination)), context_(std::move(context)), endpoint_(std::move(endpoint)),
      expectedResponse_(std::move(expectedResponse)), tagFilter_(std::move(tagFilter)) {}

std::string ReferralTransmitter::formBody(const FormFields& fixedFields,
                                          const std::map<std::string, std::string>& referral) {
  std::string body;
  // The value is encoded here and again in appendField(), the key only there: "50%" becomes
  // "50%25" and then "50%2525".
  for (const auto& [key, value] : fixedFields) appendField(body, key, qf::encodeURIComponent(value));
  for (const auto& [key, value] : referral) appendField(body, "ref_" + key, value);
  return body;
}

void ReferralTransmitter::run() const {
  if (accepted(destination_)) {
    note(destination_ + " already accepted");
    return;
  }
  std::string deviceId = ReferralExtension::getDeviceID();
  std::string packageName = ReferralExtension::getPackageName();
  std::map<std::string, std::string> referral = ReferralExtension::getReferral().value_or(std::map<std::string, std::string>{});
  std::string tag = ReferralExtension::getReferralTag();
  // The text "null" counts as no tag.
  if (tag == "null") tag.clear();
  // The tag must match the filter exactly. A failed tag call gives "unknown(2)", so a filtered
  // destination is skipped then too.
  if (!tagFilter_.empty() && tag != tagFilter_) {
    note(destination_ + " skipped: the install is not tagged " + tagFilter_);
    return;
  }
  // The raw referrer travels twice: as referral_data, and as ref_raw_referrer because the whole
  // map goes into the body as well.
  auto raw = referral.find("raw_referrer");
  std::string referralData = raw == referral.end() ? std::string() : raw->second;
  std::string body = formBody({{"package_name", packageName},
                               {"device_id", deviceId},
                               {"referral_tag", tag},
                               {"referral_data", referralData},
                               {"context", context_}},
                              referral);
  if (isPlaceholderAddress(endpoint_)) {
    note(destination_ + " not sent: no server configured");
    return;
  }
  note(destination_ + " sent");
  // The report is the host's, whichever module's call led here.
  qf::Domain::Scope hostCode(nullptr);
  qf::HttpOptions options;
  options.maxBodyBytes = MAX_REPLY_BYTES;
  // The handler owns copies of the two texts and does not capture `this`: ReferralExtension::run()
  // calls this method on temporaries that are gone before the reply arrives.
  qf::HttpRequest::send(
      qf::HttpMethod::Post, endpoint_, {{"Content-Type", "application/x-www-form-urlencoded"}},
      qf::Bytes(body.begin(), body.end()),
      [destination = destination_, expected = expectedResponse_](qf::HttpOutcome outcome,
                                                                  const qf::HttpResponse& response) {
        // An error status is the server failing, not answering: try again next start.
        if (outcome != qf::HttpOutcome::Ok || response.status < 200 || response.status > 299) {
          // A completed exchange is noted by its status, such as "HTTP 503", and a broken one by
          // its outcome.
          note(destination + " failed: " +
               (outcome == qf::HttpOutcome::Ok ? "HTTP " + std::to_string(response.status) : qf::toString(outcome)));
          return;
        }
        // The whole text is compared, so "true" followed by a line break is refused.
        if (!expected.empty() && response.text() != expected) {
          note(destination + " not accepted: unexpected reply");
          return;
        }
        markAccepted(destination);
        note(destination + " accepted");
      },
      {}, options);
}

} // namespace services
