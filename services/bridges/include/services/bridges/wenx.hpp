#pragma once
// The device id and package name from the maker's device-id extension.
#include "qf/value.hpp"

#include <string>

namespace services {

class WENX {
public:
  static constexpr const char* EXTENSION_ID = "com.zpk.wenx";

  // "unknown" when the extension is missing; the empty text when its call
  // fails or answers anything but a text.
  static std::string getWENX();
  static std::string getPackageName();
  // Writes the values, in order, to the device log.
  static void logcat(const qf::List& values);
};

} // namespace services
