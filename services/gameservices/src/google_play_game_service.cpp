/*
 * Drives a client through sign-in and forwards scores, leaderboards and achievements to it,
 * translating game ids through the settings on the way. One flag makes initialization run once;
 * the other falls to false when a sign-in fails and is not raised again. Leaderboard and score
 * calls pass a shared gate that may start a sign-in, while achievement calls look only at the
 * support flag. The outcome of a score arrives later through handlers, which notify the game.
 */
#include "services/gameservices/google_play_game_service.hpp"

#include "services/gameservices/game_services_manager.hpp"
#include "services/port/host_port.hpp"
#include "services/port/settings_view.hpp"

#include "qf/log.hpp"
#include "qf/value.hpp"

namespace services {
namespace {

void trace(const std::string& text) { qf::trace::write("services", "GooglePlayGameServices: " + text); }
std::string shown(const std::optional<std::string>& id) { return id ? *id : "(none)"; }

} // namespace

std::shared_ptr<GooglePlayGameService> GooglePlayGameService::create(GameServicesManager& manager, HostPort& port,
                                                                     const SettingsView& settings,
                                                                     std::shared_ptr<IPlayGamesClient> client) {
  port.textDebug("Creating GooglePlayGameService");
  std::shared_ptr<GooglePlayGameService> provider(new GooglePlayGameService(port, settings, std::move(client)));
  provider->initialize();
  manager.addProvider(provider);
  return provider;
}

void GooglePlayGameService::debug(const std::string& text) const { port_.textDebug(text); }

void GooglePlayGameService::initialize() {
  // A repeated call must not create the client or sign in again. The flag is set before the
  // availability test, so a device found without the service is not tried again here either.
  if (initialized) return;
  initialized = true;
  if (!client_->available()) {
    debug("Google Play Game Services are not available on this device");
    return;
  }
  // Raised before the sign-in starts, so a failure reported during signIn itself is not
  // overwritten.
  supported = true;
  // This works only because create already holds the object in a shared_ptr; inside the
  // constructor the result would be empty. A weak pointer also avoids a cycle, since the provider
  // owns the client and the client is given the handlers.
  std::weak_ptr<GooglePlayGameService> self = weak_from_this();
  IPlayGamesClient::Handlers handlers;
  handlers.signInSucceeded = [&port = port_] {
    port.textDebug("Google Play Game Services: signed in");
    trace("signed in");
  };
  handlers.signInFailed = [self, &port = port_](const std::string& reason) {
    port.textDebug("Google Play Game Services: sign-in failed: " + reason);
    trace("sign-in failed");
    // For the rest of the run, even if a later sign-in succeeds.
    if (auto provider = self.lock()) provider->supported = false;
  };
  handlers.scoreSubmitted = [&port = port_] {
    port.textDebug("Google Play Game Services: score submitted");
    trace("score accepted");
    port.notifyGame("qfScoreSubmitSuccess");
  };
  handlers.scoreFailed = [&port = port_](const std::string& reason) {
    port.textDebug("Google Play Game Services: score submission failed: " + reason);
    trace("score refused");
    port.notifyGame("qfScoreSubmitFailed");
  };
  // The handlers go in before signIn, so its result has somewhere to arrive.
  client_->create(std::move(handlers));
  client_->signIn();
}

// An id without a mapping gives no value rather than an error; callers pass that on to the client
// as it is.
std::optional<std::string> GooglePlayGameService::serviceId(const std::string& gameId) const {
  std::optional<std::string> mapped = settings_.sub("goo", gameId);
  debug("Google Play Game Services: id " + gameId + " maps to " + shown(mapped));
  return mapped;
}

// The order of the tests decides the effect. A call made while signed out starts a sign-in even if
// an earlier one failed. Should that one succeed, later calls reach the last test and are still
// dropped, because the support flag stays false.
bool GooglePlayGameService::mayReachService(const std::string& call) {
  if (!client_->available()) {
    debug("Google Play Game Services are not available on this device");
    return false;
  }
  if (!client_->signedIn()) {
    // What was asked is not kept for after the sign-in.
    debug("Google Play Game Services: not signed in, " + call + " dropped, signing in");
    trace(call + " dropped: not signed in");
    client_->signIn();
    return false;
  }
  if (!supported) {
    debug("Google Play Game Services are not supported, " + call + " dropped");
    trace(call + " dropped: not supported");
    return false;
  }
  return true;
}

void GooglePlayGameService::displayScoreboard(const std::string& scoreboardId) {
  debug("Google Play Game Services: display scoreboard " + scoreboardId);
  if (!mayReachService("scoreboard")) return;
  std::optional<std::string> id = serviceId(scoreboardId);
  trace("show leaderboard " + shown(id));
  client_->showLeaderboard(id);
}

void GooglePlayGameService::submitScore(const std::string& scoreboardId, double score, const std::string&) {
  // Mapped ahead of the gate, so the log shows the id even for a score that is then dropped.
  std::optional<std::string> id = serviceId(scoreboardId);
  debug("Google Play Game Services: score " + qf::formatNumber(score) + " for " + scoreboardId + " (" + shown(id) + ")");
  if (!mayReachService("score")) return;
  trace("submit score " + qf::formatNumber(score) + " to " + shown(id));
  client_->submitScore(id, score);
  // Says only that the score was handed to the client; acceptance or refusal comes through the
  // handlers.
  debug("Google Play Game Services: score submitted to " + shown(id));
}

void GooglePlayGameService::displayAchievements() {
  // Unlike the gate, this test asks the client nothing and starts no sign-in.
  if (!supported) {
    debug("Google Play Game Services are not supported, no achievements shown");
    return;
  }
  trace("show achievements");
  client_->showAchievements();
}

void GooglePlayGameService::grantAchievement(const std::string& achievementId) {
  if (!supported) {
    debug("Google Play Game Services are not supported, achievement " + achievementId + " not unlocked");
    return;
  }
  std::optional<std::string> id = serviceId(achievementId);
  trace("unlock achievement " + shown(id));
  client_->unlockAchievement(id);
}

} // namespace services
