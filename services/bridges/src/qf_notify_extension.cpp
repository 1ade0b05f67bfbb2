/*
 * Passes a checked channel to the native side through the run's shared context. An object must be
 * constructed first, since processContext() does not open the context that checkPollService()
 * uses.
 */
#include "services/bridges/qf_notify_extension.hpp"

#include "services/bridges/extension_context.hpp"

#include <algorithm>
#include <stdexcept>

namespace services {
namespace {
bool isChannelCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
} // namespace

QFNotifyExtension::QFNotifyExtension() {
  ExtensionContext& context = processContext(EXTENSION_ID);
  if (context.open()) context.call("initExtension");
}

void QFNotifyExtension::checkPollService(const std::string& channel, const std::string& context) {
  // An empty channel passes, as all_of holds for no characters.
  if (!std::all_of(channel.begin(), channel.end(), isChannelCharacter)) throw std::invalid_argument(CHANNEL_REFUSED);
  processContext(EXTENSION_ID).callOrThrow("checkPollService", {channel, context});
}

} // namespace services
