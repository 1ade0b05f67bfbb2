#include "services/gameservices/amazon_game_circle_service.hpp"

#include "services/gameservices/game_services_manager.hpp"
#include "services/port/host_port.hpp"

#include "qf/log.hpp"
#include "qf/value.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace services {
namespace {

void debug(const std::string& text) { HostPort::current().textDebug(text); }
void trace(const std::string& text) { qf::trace::write("services", "amazongamecircle: " + text); }

std::string lowerCase(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The fraction cut off; out-of-range scores end at the nearest bound.
int wholeScore(double score) {
  if (std::isnan(score)) return 0;
  double cut = std::trunc(score);
  if (cut >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (cut <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(cut);
}

} // namespace

AmazonGameCircleService::AmazonGameCircleService(std::shared_ptr<IGameCircleClient> client) : client_(std::move(client)) {
  std::string words = lowerCase(HostPort::current().setting("agc").value_or(""));
  hasAchievements = words.find("achievements") != std::string::npos;
  hasLeaderboards = words.find("leaderboards") != std::string::npos;
  hasWhispersync = words.find("whispersync") != std::string::npos;
}

std::shared_ptr<AmazonGameCircleService> AmazonGameCircleService::create(std::shared_ptr<IGameCircleClient> client) {
  std::shared_ptr<AmazonGameCircleService> provider(new AmazonGameCircleService(std::move(client)));
  provider->initialize();
  GameServicesManager::addProvider(provider);
  return provider;
}

std::vector<std::string> AmazonGameCircleService::features() const {
  std::vector<std::string> list;
  if (hasAchievements) list.emplace_back("Achievements");
  if (hasLeaderboards) list.emplace_back("Leaderboards");
  if (hasWhispersync) list.emplace_back("Whispersync");
  return list;
}

void AmazonGameCircleService::initialize() {
  std::vector<std::string> list = features();
  std::string shown;
  for (const std::string& feature : list) shown += (shown.empty() ? "" : ", ") + feature;
  debug("GameCircle features: " + shown);
  IGameCircleClient::Handlers handlers;
  handlers.ready = [](const std::string& text) {
    debug("GameCircle service ready: " + text);
    trace("service ready");
  };
  handlers.notReady = [](const std::string& text) {
    debug("GameCircle service not ready: " + text);
    trace("service not ready");
  };
  client_->create(list, std::move(handlers));
}

void AmazonGameCircleService::displayScoreboard(const std::string& scoreboardId) {
  debug("GameCircle: display scoreboard " + scoreboardId);
  trace("show leaderboards");
  client_->showLeaderboards();
}

void AmazonGameCircleService::submitScore(const std::string& scoreboardId, double score, const std::string&) {
  int whole = wholeScore(score);
  trace("submit score " + std::to_string(whole) + " to " + scoreboardId);
  client_->submitScore(scoreboardId, whole);
}

void AmazonGameCircleService::displayAchievements() {
  trace("show achievements");
  client_->showAchievements();
}

void AmazonGameCircleService::grantAchievement(const std::string& achievementId) {
  trace("achievement " + achievementId + " at 100 percent");
  client_->updateAchievement(achievementId, 100);
}

} // namespace services
