#pragma once
// The device id and package name from the maker's device-id extension.
#include "qf/value.hpp"

#include <string>

namespace services {

class WENX {
public:
  // "unknown" when the extension is missing, the empty text when its call fails.
  static std::string getWENX();
  static std::string getPackageName();
  // Writes the values to the device log.
  static void logcat(const qf::List& values);
};

} // namespace services
