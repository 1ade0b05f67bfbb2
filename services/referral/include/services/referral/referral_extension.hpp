#pragma once
// The device's install-referral extension, and the install reports it feeds.
// Every native call is guarded: a missing extension and a failing call each
// answer a fixed fallback.
#include <map>
#include <optional>
#include <string>

namespace services {

class ServerAddresses;

class ReferralExtension {
public:
  static constexpr const char* EXTENSION_ID = "com.zpk.extensions.referral";
  // Paths on the game-data server and on the partner's server.
  static constexpr const char* INSTALL_LOG_PATH = "api/logInstall";
  static constexpr const char* PARTNER_PATH = "web_services/google_play_notification.php";
  static constexpr const char* PARTNER_TAG = "appebee";

  // "x0000000-00000000" without the extension, "x100000-00000000" when the call fails.
  static std::string getDeviceID();
  // "unknown(1)" without the extension, "unknown(2)" when the call fails.
  static std::string getPackageName();
  // Empty without the extension (and for a null answer), "unknown(2)" when the call fails.
  static std::string getReferralTag();
  // The extension's flat list of alternating keys and values as a map; none
  // without the extension, {"transmitted": "false"} when the call fails.
  static std::optional<std::map<std::string, std::string>> getReferral();
  static void init();
  // Reports the install to the game-data server of `servers` ("zpk",
  // accepted on the reply "true") and, for installs tagged "appebee", to the
  // partner over https ("appebee", any reply accepted); each destination
  // until it accepted once. Nothing at all without the extension.
  static void run(const ServerAddresses& servers, const std::string& context = "unknown");
};

} // namespace services
