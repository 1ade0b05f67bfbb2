// The outside services the tool extension reaches: a game-services kit, a
// rewards kit, an ad network, and pointer events.
#include "services/bridges/wrapper_tools.hpp"

#include "services/bridges/extension_context.hpp"

#include <array>
#include <utility>

namespace services {
namespace {

// Returned without const because onStatus() changes the context. The id makes it the same context
// the other WrapperTools functions use.
ExtensionContext& tools() { return staticContext(WrapperTools::EXTENSION_ID); }

// Drops the answer, so a missing extension or a failed call passes without notice.
void callTools(const char* function, const qf::List& args = {}) { tools().call(function, args); }

// Missing, failed and non-number answers all give -1.
double pointer(const char* function) { return tools().call(function).number().value_or(-1); }

// The game-services kit's events and the device-log text each goes under.
constexpr std::array<std::pair<const char*, const char*>, 4> GAME_CIRCLE_EVENTS{{
    {"qfGameCircleInitError", "GameCircle Init Error Event: "},
    {"qfGameCircleReady", "GameCircle Ready Event: "},
    {"qfScoreSubmitError", "GameCircle Score Submit Error Event: "},
    {"qfScoreSubmit", "GameCircle Score Submit Event: "},
}};

} // namespace

void WrapperTools::initGameCircle() {
  // Attached before the init call so that events raised during it are heard. At later calls the
  // purpose is already taken, and only the native init runs again.
  tools().onStatus("GameCircle", [](const qf::StatusEvent& event) {
    // Codes outside the table are passed over; "qfScoreSubmit" with level "42" logs "GameCircle
    // Score Submit Event: 42".
    for (auto [type, text] : GAME_CIRCLE_EVENTS)
      if (event.code == type) logDebug("WrapperToolsLib", text + event.level);
  });
  callTools("initGameCircle");
}

void WrapperTools::submitGameCircleScore(const std::string& scoreboardId, int score, const std::string& userData) {
  callTools("submitGameCircleScore", {scoreboardId, score, userData});
}

void WrapperTools::showGameCircleScoreboard(const std::string& scoreboardId) {
  callTools("showGameCircleScoreboard", {scoreboardId});
}

void WrapperTools::setGameCircleAchievementProgress(const std::string& achievementId, double progress) {
  callTools("setGameCircleAchievementProgress", {achievementId, progress});
}

void WrapperTools::showGameCircleAchievements() { callTools("showGameCircleAchievements"); }

void WrapperTools::initPocketChange(const std::string& appId) { callTools("initPocketChange", {appId}); }

void WrapperTools::initPocketChangeInTestMode(const std::string& appId) {
  callTools("initPocketChangeInTestMode", {appId});
}

void WrapperTools::showPocketChangeRewards() { callTools("showPocketChangeRewards"); }

void WrapperTools::showPocketChangeShop() { callTools("showPocketChangeShop"); }

void WrapperTools::initChartBoost(const std::string& appId, const std::string& appSignature) {
  // A purpose of its own lets this listener stand beside the GameCircle one. It takes every status
  // code, so with both attached a "qfGameCircleReady" event is logged twice, once by each.
  tools().onStatus("ChartBoost", [](const qf::StatusEvent& event) { logDebug("EVENT", event.code); });
  callTools("initChartBoost", {appId, appSignature});
}

void WrapperTools::chartBoostShowInterstitial(const std::string& name) {
  logDebug("WrapperTools", "chartBoostShowInterstitial");
  qf::List args;
  // An empty name is left out rather than sent as an empty text, so the native side gets either no
  // argument or one.
  if (!name.empty()) args.push_back(name);
  // Only a failed call is logged; with the extension missing, logDebug() would have nowhere to
  // write either.
  if (tools().call("chartBoostShowInterstitial", args).failed())
    logDebug("WrapperTools", "chartBoostShowInterstitial Error");
}

void WrapperTools::chartBoostShowMoreApps() { callTools("chartBoostShowMoreApps"); }

void WrapperTools::initMouseEvents() { callTools("initMouseEvents"); }

double WrapperTools::getMouseX() { return pointer("getMouseX"); }

double WrapperTools::getMouseY() { return pointer("getMouseY"); }

} // namespace services
