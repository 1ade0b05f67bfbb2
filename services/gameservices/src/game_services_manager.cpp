/*
 * Fans a call out to the registered providers through two helpers: one for calls without a result,
 * one that merges yes/no answers. Each public method only builds the traced text and a small
 * lambda; the helper runs the loop. Providers and their names sit in two lists that grow together
 * in addProvider. With nobody registered, a forwarded call is still traced and a question is
 * answered false.
 */
#include "services/gameservices/game_services_manager.hpp"

#include "qf/log.hpp"
#include "qf/value.hpp"

namespace services {
namespace {

std::string literal(const std::string& text) { return qf::Value(text).debugString(); }

std::string joined(const std::vector<std::string>& names) {
  if (names.empty()) return "no provider";
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

} // namespace

// The pointer must not be null, as it is asked for its name at once. Both lists are appended here
// so that they stay the same length and order; code that changes one must change the other.
void GameServicesManager::addProvider(std::shared_ptr<IGameServicesAPI> gameService) {
  std::string name = gameService->getName();
  qf::trace::write("services", "provider " + name + " registered");
  providerNames_.push_back(std::move(name));
  activeServices.push_back(std::move(gameService));
}

template <class Call> void GameServicesManager::forward(const std::string& call, Call&& each) {
  // A copy: a provider's call may not change whom this call reaches.
  auto providers = activeServices;
  // Written before the loop, so this line precedes whatever the providers trace themselves.
  qf::trace::write("services", call + " -> " + joined(providerNames_));
  for (const auto& provider : providers) each(*provider);
}

template <class Ask> bool GameServicesManager::anyOf(const std::string& question, Ask&& ask) {
  // Copied as in forward: a provider registering another during the loop could otherwise
  // reallocate the vector being walked.
  auto providers = activeServices;
  bool answer = false;
  // The question stands left of the || on purpose; the other way round, the first yes would
  // short-circuit and later providers would not be asked. Answers true, false leave the result
  // true.
  for (const auto& provider : providers) answer = ask(*provider) || answer;
  qf::trace::write("services", question + " -> " + (answer ? "true" : "false"));
  return answer;
}

void GameServicesManager::openOverlay() {
  forward("openOverlay()", [](IGameServicesAPI& p) { p.openOverlay(); });
}

void GameServicesManager::displayScoreboard(const std::string& scoreboardId) {
  // Capturing the arguments by reference is fine because the helper runs the lambda before it
  // returns and does not store it.
  forward("displayScoreboard(" + literal(scoreboardId) + ")",
          [&](IGameServicesAPI& p) { p.displayScoreboard(scoreboardId); });
}

void GameServicesManager::hideScoreboard() {
  forward("hideScoreboard()", [](IGameServicesAPI& p) { p.hideScoreboard(); });
}

void GameServicesManager::submitScore(const std::string& scoreboardId, double score, const std::string& extra) {
  forward("submitScore(" + literal(scoreboardId) + ", " + qf::formatNumber(score) + ", " + literal(extra) + ")",
          [&](IGameServicesAPI& p) { p.submitScore(scoreboardId, score, extra); });
}

void GameServicesManager::displayAchievements() {
  forward("displayAchievements()", [](IGameServicesAPI& p) { p.displayAchievements(); });
}

void GameServicesManager::grantAchievement(const std::string& achievementId) {
  forward("grantAchievement(" + literal(achievementId) + ")",
          [&](IGameServicesAPI& p) { p.grantAchievement(achievementId); });
}

bool GameServicesManager::hasAchievement(const std::string& achievementId) {
  return anyOf("hasAchievement(" + literal(achievementId) + ")",
               [&](IGameServicesAPI& p) { return p.hasAchievement(achievementId); });
}

void GameServicesManager::receiveGameState(const std::string& gameState) {
  forward("receiveGameState(" + literal(gameState) + ")",
          [&](IGameServicesAPI& p) { p.receiveGameState(gameState); });
}

bool GameServicesManager::disableAds() {
  return anyOf("disableAds()", [](IGameServicesAPI& p) { return p.disableAds(); });
}

} // namespace services
