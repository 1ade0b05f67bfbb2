/*
 * Turns one setting into three feature flags, creates the client with the matching feature names,
 * and from then on passes leaderboard and achievement calls to that client. The static create
 * fixes the order: construct, initialize, register. A client that throws during initialize
 * therefore leaves the manager's list untouched. What the client reports afterwards is logged and
 * traced but changes no state here.
 */
#include "services/gameservices/amazon_game_circle_service.hpp"

#include "services/gameservices/game_services_manager.hpp"
#include "services/port/host_port.hpp"
#include "services/port/settings_view.hpp"

#include "qf/log.hpp"
#include "qf/value.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace services {
namespace {

void trace(const std::string& text) { qf::trace::write("services", "amazongamecircle: " + text); }

// The cast matters: std::tolower is undefined for negative values other than EOF, which a plain
// char can hold for non-ASCII bytes.
std::string lowerCase(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The fraction cut off; out-of-range scores end at the nearest bound.
int wholeScore(double score) {
  // NaN has to go first: it fails both range tests below, and converting it to int is undefined.
  if (std::isnan(score)) return 0;
  double cut = std::trunc(score);
  // The bounds are tested while the value is still a double, because converting an out-of-range
  // double to int is undefined. So 3000000000.0 gives 2147483647, while -2.7 is cut to -2 and
  // passes through.
  if (cut >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (cut <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(cut);
}

} // namespace

AmazonGameCircleService::AmazonGameCircleService(HostPort& port, const SettingsView& settings,
                                                 std::shared_ptr<IGameCircleClient> client)
    : port_(port), client_(std::move(client)) {
  // Features are found by substring in any case and order, so "Leaderboards,ACHIEVEMENTS" sets two
  // flags. A missing setting reads as empty text and sets none.
  std::string words = lowerCase(settings.get("agc").value_or(""));
  hasAchievements = words.find("achievements") != std::string::npos;
  hasLeaderboards = words.find("leaderboards") != std::string::npos;
  hasWhispersync = words.find("whispersync") != std::string::npos;
}

std::shared_ptr<AmazonGameCircleService> AmazonGameCircleService::create(GameServicesManager& manager, HostPort& port,
                                                                         const SettingsView& settings,
                                                                         std::shared_ptr<IGameCircleClient> client) {
  // The constructor is private, which rules out std::make_shared; hence the plain new inside the
  // shared_ptr.
  std::shared_ptr<AmazonGameCircleService> provider(new AmazonGameCircleService(port, settings, std::move(client)));
  provider->initialize();
  manager.addProvider(provider);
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
  port_.textDebug("GameCircle features: " + shown);
  IGameCircleClient::Handlers handlers;
  // The handlers hold the port by reference and not the provider, so they do not depend on the
  // provider's lifetime, but the port must outlive the client's events.
  handlers.ready = [&port = port_](const std::string& text) {
    port.textDebug("GameCircle service ready: " + text);
    trace("service ready");
  };
  handlers.notReady = [&port = port_](const std::string& text) {
    port.textDebug("GameCircle service not ready: " + text);
    trace("service not ready");
  };
  client_->create(list, std::move(handlers));
}

void AmazonGameCircleService::displayScoreboard(const std::string& scoreboardId) {
  port_.textDebug("GameCircle: display scoreboard " + scoreboardId);
  trace("show leaderboards");
  // The client's call takes no id, so the requested scoreboard appears only in the debug text.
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
