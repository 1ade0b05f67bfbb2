#pragma once
// The sign-up mail: its subject, its body and the "mailto:" link that opens
// it in the player's mail program.
#include <string>

namespace services::newsletter {

// The publisher's privacy policy, named at the end of every mail.
inline constexpr const char* PRIVACY_POLICY_URL = "https://www.quillfern.example/privacypolicy.php";

// `fromSource` "fromMenu" takes the form with "-", anything else the one with ":".
std::string subject(const std::string& source, const std::string& fromSource);
std::string body();
// "mailto:" + list + "?subject=...&body=...", both percent-encoded.
std::string mailLink(const std::string& list, const std::string& subject, const std::string& body);

} // namespace services::newsletter
