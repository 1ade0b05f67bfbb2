/*
 * Opens the extension's context on construction and forwards each request to it by name, ignoring
 * the results.
 */
#include "lock_screen_launcher.hpp"

namespace services {

LockScreenLauncher::LockScreenLauncher() : context_(EXTENSION_ID) { context_.open(); }

void LockScreenLauncher::start() { context_.call("start"); }

void LockScreenLauncher::showOptInPrompt() { context_.call("showOptIn"); }

void LockScreenLauncher::showSettings() { context_.call("showSettings"); }

} // namespace services
