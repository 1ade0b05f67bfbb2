// Stand-in until the native bridges are built: the extension is missing, so
// every poll fails as it does on a device without it.
#include "services/qf_notify_extension.hpp"

#include <stdexcept>

namespace services {

QFNotifyExtension::QFNotifyExtension() = default;

void QFNotifyExtension::checkPollService(const std::string&, const std::string&) {
  throw std::runtime_error("absent: QFNotifyExtension");
}

} // namespace services
