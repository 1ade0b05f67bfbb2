#pragma once
// The install-referral extension and the install reports it feeds.
#include <map>
#include <optional>
#include <string>

namespace services {

class ReferralExtension {
public:
  // "x0000000-00000000" when the extension is missing.
  static std::string getDeviceID();
  static std::string getPackageName();
  static std::string getReferralTag();
  static std::optional<std::map<std::string, std::string>> getReferral();
  static void init();
  // Reports the install to each destination that has not accepted it yet.
  static void run(const std::string& context = "unknown");
};

} // namespace services
