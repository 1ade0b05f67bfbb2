#pragma once
// The device's lock-screen launcher, reached through its native extension.
// None of its calls answers anything the manager uses; a failing one is
// traced by the runtime and otherwise ignored.
#include "services/bridges/extension_context.hpp"

namespace services {

class LockScreenLauncher {
public:
  static constexpr const char* EXTENSION_ID = "com.zpk.extensions.quicklaunch";

  LockScreenLauncher();
  // Whether the device has a launcher at all.
  bool available() const { return context_.present(); }
  void start();
  void showOptInPrompt();
  void showSettings();

private:
  ExtensionContext context_;
};

} // namespace services
