#pragma once
// The native poll service of one notification channel.
#include <string>

namespace services {

class QFNotifyExtension {
public:
  static constexpr const char* EXTENSION_ID = "com.quillfern.qfnotifyservice";
  static constexpr const char* CHANNEL_REFUSED = "Channel must be alphanumeric, no spaces, periods, symbols, etc.";

  // Makes the run's context while there is none yet (each construction tries
  // again) and starts the extension once, when the context is made.
  QFNotifyExtension();
  // Throws std::invalid_argument (CHANNEL_REFUSED) when the channel holds
  // anything but letters, digits and "_", before the native side is asked;
  // qf::NativeExtensionError when the extension is missing or its call fails.
  void checkPollService(const std::string& channel, const std::string& context);
};

} // namespace services
