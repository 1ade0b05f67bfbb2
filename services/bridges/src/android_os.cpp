// Stand-in until the native bridges are built: a device without the extension.
#include "services/android_os.hpp"

namespace services {

void AndroidOS::launchViewIntent(const std::string&) {}
void AndroidOS::logDebug(const std::string&) {}
void AndroidOS::logError(const std::string&) {}
void AndroidOS::makeToast(const std::string&) {}

} // namespace services
