#pragma once
// The install reports: "/api/logInstall" of the game-data server and the
// partner's "/web_services/google_play_notification.php" (over TLS).
#include "fake_maker_server.hpp"
#include "tls_fake_server.hpp"

#include <map>
#include <string>

namespace qf::fake {

// The fields of a form-encoded body, each decoded once.
std::map<std::string, std::string> formFields(const std::string& body);

// "true" for a form POST holding `package_name`, `device_id`,
// `referral_tag`, `referral_data` and `context`; "false" otherwise.
void installReferralAnswers(FakeMakerServer& server);
// "OK" for a POST to the notification path, whatever it holds.
void installPartnerAnswers(TlsFakeServer& partner);

} // namespace qf::fake
