#pragma once
// The maker's tool extension: device log, installed packages, one tablet
// store's page. Every operation does nothing, or gives its fallback, when
// the extension is missing.
#include <optional>
#include <string>
#include <vector>

namespace services {

class WrapperTools {
public:
  static void logDebug(const std::string& tag, const std::string& message);
  static void logError(const std::string& tag, const std::string& message);
  // None when the extension is missing or answers no text.
  static std::optional<std::vector<std::string>> getInstalledPackageIDs();
  static std::optional<std::vector<std::string>> getInstalledPackageLabels();
  static void launchNabiStore(const std::string& appId);
};

} // namespace services
