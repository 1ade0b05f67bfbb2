/*
 * Answers the install reports, checking the form fields of the game-data call but only the method
 * of the partner's call.
 */
#include "referral_answers.hpp"

namespace qf::fake {

std::map<std::string, std::string> formFields(const std::string& body) {
  std::map<std::string, std::string> fields;
  std::string_view rest = body;
  while (!rest.empty()) {
    // Pairs are split before decoding, so an encoded "&" or "=" stays inside its value. For
    // "a=1&b" this gives a = "1" and b = ""; a repeated name keeps its last value.
    std::string_view pair = rest.substr(0, rest.find('&'));
    std::size_t eq = pair.find('=');
    fields[percentDecoded(pair.substr(0, eq))] = eq == std::string_view::npos ? "" : percentDecoded(pair.substr(eq + 1));
    // The last pair has no "&" after it, so removing one character more would run past the end of
    // the view.
    if (pair.size() == rest.size()) break;
    rest.remove_prefix(pair.size() + 1);
  }
  return fields;
}

void installReferralAnswers(FakeMakerServer& server) {
  server.answer("/api/logInstall", [](const ReceivedRequest& request) {
    auto fields = formFields(request.body);
    bool complete = request.method == "POST";
    for (const char* name : {"package_name", "device_id", "referral_tag", "referral_data", "context"})
      complete = complete && fields.contains(name);
    return Reply::text(complete ? "true" : "false");
  });
}

void installPartnerAnswers(TlsFakeServer& partner) {
  partner.handle("/web_services/google_play_notification.php", [](const ReceivedRequest& request) {
    return request.method == "POST" ? Reply::text("OK") : Reply::text("", 405);
  });
}

} // namespace qf::fake
