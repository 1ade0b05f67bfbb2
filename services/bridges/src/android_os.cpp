/*
 * Turns each operation into one native call with a single text argument, made on the run's shared
 * context. The answer is dropped, so callers cannot tell a missing extension from success.
 */
#include "services/bridges/android_os.hpp"

#include "services/bridges/extension_context.hpp"

namespace services {
namespace {
void callWith(const char* function, const std::string& argument) {
  staticContext(AndroidOS::EXTENSION_ID).call(function, {argument});
}
} // namespace

void AndroidOS::launchViewIntent(const std::string& url) { callWith("launchViewIntent", url); }
void AndroidOS::logDebug(const std::string& text) { callWith("logDebug", text); }
void AndroidOS::logError(const std::string& text) { callWith("logError", text); }
void AndroidOS::makeToast(const std::string& text) { callWith("makeToast", text); }

} // namespace services
