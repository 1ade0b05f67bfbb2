#pragma once
// The native poll service of one notification channel.
#include <string>

namespace services {

class QFNotifyExtension {
public:
  QFNotifyExtension();
  // Throws when the channel holds anything but letters, digits and "_", or
  // when the extension is missing.
  void checkPollService(const std::string& channel, const std::string& context);
};

} // namespace services
