/*
 * Opens a context per object in the constructor and does not try again, so an extension missing
 * then stays missing for that object.
 */
#include "services/bridges/lootsie_extension.hpp"

namespace services {

LootsieExtension::LootsieExtension() : context_(EXTENSION_ID) { context_.open(); }

// Position 0, the key, is marked secret to keep it out of the trace.
void LootsieExtension::init(const std::string& key) { context_.call("initFunctionKey", {key}, {0}); }

void LootsieExtension::awardAchievement(const std::string& achievementId, const std::string& positionId) {
  context_.call("showAchievementFunctionKey", {achievementId, positionId});
}

void LootsieExtension::showWebView() { context_.call("showWebViewFunctionKey"); }

} // namespace services
