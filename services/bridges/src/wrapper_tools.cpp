// Stand-in until the native bridges are built: a device without the extension.
#include "services/wrapper_tools.hpp"

namespace services {

void WrapperTools::logDebug(const std::string&, const std::string&) {}
void WrapperTools::logError(const std::string&, const std::string&) {}
std::optional<std::vector<std::string>> WrapperTools::getInstalledPackageIDs() { return std::nullopt; }
std::optional<std::vector<std::string>> WrapperTools::getInstalledPackageLabels() { return std::nullopt; }
void WrapperTools::launchNabiStore(const std::string&) {}

} // namespace services
