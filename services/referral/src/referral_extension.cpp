/*
 * Turns the referral extension's native answers into text or a map, and starts the install
 * reports. A missing extension and a failed call give different fallbacks, so a report shows which
 * of them happened. run() calls init() and then one transmitter for each destination, and the
 * transmitters fetch the report's data back through the getters here.
 */
#include "services/referral/referral_extension.hpp"

#include "services/bridges/extension_context.hpp"
#include "services/referral/referral_transmitter.hpp"
#include "services/port/server_addresses.hpp"

#include "qf/log.hpp"

namespace services {
namespace {

const ExtensionContext& context() { return staticContext(ReferralExtension::EXTENSION_ID); }

std::string textOr(const char* function, const char* missing, const char* failed) {
  NativeAnswer answer = context().call(function);
  if (answer.missing()) return missing;
  if (answer.failed()) return failed;
  return answer.value.isNull() ? std::string() : answer.value.toString();
}

} // namespace

std::string ReferralExtension::getDeviceID() { return textOr("getDeviceID", "x0000000-00000000", "x100000-00000000"); }

std::string ReferralExtension::getPackageName() { return textOr("getPackageName", "unknown(1)", "unknown(2)"); }

std::string ReferralExtension::getReferralTag() { return textOr("getReferralTag", "", "unknown(2)"); }

std::optional<std::map<std::string, std::string>> ReferralExtension::getReferral() {
  NativeAnswer answer = context().call("getReferral");
  if (answer.missing()) return std::nullopt;
  if (answer.failed()) return std::map<std::string, std::string>{{"transmitted", "false"}};
  std::map<std::string, std::string> referral;
  // An answer that is no list gives an empty map, not nullopt, which is kept for a missing
  // extension.
  if (!answer.value.isList()) return referral;
  // For ["a", "1", "b"] the loop stores a = "1" and stops at i = 2, since 3 < 3 fails. A repeated
  // key keeps its last value.
  const qf::List& flat = answer.value.list();
  // A key left without its value at the end is no entry.
  for (std::size_t i = 0; i + 1 < flat.size(); i += 2) referral[flat[i].toString()] = flat[i + 1].toString();
  return referral;
}

void ReferralExtension::init() { context().call("init"); }

// The second parameter must not be named `context` as in the declaration: it would hide the
// function context() called below.
void ReferralExtension::run(const ServerAddresses& servers, const std::string& platform) {
  if (!context().present()) {
    qf::trace::write("referral", "no referral extension: nothing reported");
    return;
  }
  // The answer is dropped, so a failing init() does not stop the reports.
  init();
  ReferralTransmitter("zpk", platform, servers.base(MakerServer::GameData) + INSTALL_LOG_PATH, "true").run();
  std::string partner = servers.base(MakerServer::Partner);
  // The partner gets the device's ids: never in the clear.
  if (!partner.starts_with("https://")) {
    qf::trace::write("referral", "appebee not sent: the partner is not an https address");
    return;
  }
  ReferralTransmitter("appebee", platform, partner + PARTNER_PATH, "", PARTNER_TAG).run();
}

} // namespace services
