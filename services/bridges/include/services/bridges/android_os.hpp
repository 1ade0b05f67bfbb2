#pragma once
// The operating system's functions behind the maker's OS extension; each
// does nothing when the extension is missing or its call fails.
#include <string>

namespace services {

class AndroidOS {
public:
  static constexpr const char* EXTENSION_ID = "com.quillfern.android";

  // Opens the link with the application the system picks for it.
  static void launchViewIntent(const std::string& url);
  static void logDebug(const std::string& text);
  static void logError(const std::string& text);
  static void makeToast(const std::string& text);
};

} // namespace services
