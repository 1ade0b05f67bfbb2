#include "services/gameservices/session_m_service.hpp"

#include "rewards_button.hpp"
#include "services/gameservices/game_services_manager.hpp"
#include "services/port/host_port.hpp"

#include "qf/log.hpp"

namespace services {
namespace {

// Presentations beyond this many closed without a claim stop the veto.
constexpr int CLOSED_LIMIT = 2;

void debug(const std::string& text) { HostPort::current().textDebug(text); }
void trace(const std::string& text) { qf::trace::write("services", "sessionM: " + text); }

} // namespace

SessionMService::SessionMService(std::shared_ptr<ISessionMClient> client, ForcedInterstitial showForcedInterstitial)
    : client_(std::move(client)), showForcedInterstitial_(std::move(showForcedInterstitial)) {}

// The button's click calls back into the provider.
SessionMService::~SessionMService() {
  if (button_) button_->hide();
}

std::shared_ptr<SessionMService> SessionMService::create(std::shared_ptr<ISessionMClient> client,
                                                         ForcedInterstitial showForcedInterstitial) {
  debug("Checking SessionM support");
  if (!client->available()) {
    debug("SessionM is not supported on this device");
    return nullptr;
  }
  std::shared_ptr<SessionMService> provider(new SessionMService(std::move(client), std::move(showForcedInterstitial)));
  provider->start();
  provider->initialize();
  GameServicesManager::addProvider(provider);
  return provider;
}

void SessionMService::start() {
  rewardsClosed = 0;
  button_ = std::make_unique<RewardsButton>(RewardsButton::Look::Star, [this] {
    button_->setCount("0");
    rewardsClosed = 0;
    trace("present portal");
    client_->present(ISessionMClient::Activity::Portal);
  });
  ISessionMClient::Handlers handlers;
  handlers.sessionStateChanged = [](const std::string& state) { debug("SessionM session state: " + state); };
  handlers.userUpdated = [](int points, int unclaimed) {
    debug("SessionM user: " + std::to_string(points) + " points, " + std::to_string(unclaimed) +
          " unclaimed achievements");
  };
  handlers.unclaimedAchievement = [](const std::string& action) { debug("SessionM unclaimed achievement: " + action); };
  handlers.activityDismissed = [] { debug("SessionM activity dismissed"); };
  handlers.activityPresented = [] { debug("SessionM activity presented"); };
  handlers.activityUnavailable = [] { debug("SessionM activity unavailable"); };
  handlers.userAction = [this](ISessionMClient::UserAction action, const std::string& text) { userAction(action, text); };
  // The app id is the service's own key: it goes to the service, never to a log line.
  client_->startSession(HostPort::current().setting("sem").value_or(""), std::move(handlers));
  debug("SessionM version: " + client_->version());
}

void SessionMService::userAction(ISessionMClient::UserAction action, const std::string& text) {
  switch (action) {
  case ISessionMClient::UserAction::DismissedUnclaimed:
    ++rewardsClosed;
    debug("SessionM presentations closed without claiming: " + std::to_string(rewardsClosed));
    break;
  case ISessionMClient::UserAction::Claimed:
    rewardsClosed = 0;
    debug("SessionM achievement claimed");
    break;
  case ISessionMClient::UserAction::Other:
    debug("SessionM user action: " + text);
    break;
  }
}

bool SessionMService::disableAds() {
  if (rewardsClosed > CLOSED_LIMIT) return false;
  if (!client_->badgeWanted()) return false;
  debug("SessionM holds the interstitial back");
  trace("interstitial held back");
  return true;
}

void SessionMService::receiveGameState(const std::string& gameState) {
  debug("SessionM game state: " + gameState);
  if (gameState != "main_menu") {
    button_->hide();
    return;
  }
  std::optional<int> unclaimed = client_->unclaimedAchievementCount();
  // Without a user yet the bubble stays empty rather than claim a count.
  button_->setCount(unclaimed ? std::to_string(*unclaimed) : "");
  button_->show();
  if (client_->pendingAchievement()) {
    debug("SessionM unclaimed achievements: " + (unclaimed ? std::to_string(*unclaimed) : "unknown"));
    trace("present achievement");
    client_->present(ISessionMClient::Activity::Achievement);
  } else {
    debug("SessionM has no achievement to present, showing an ad");
    trace("forced interstitial at main_menu");
    if (showForcedInterstitial_) showForcedInterstitial_("main_menu");
  }
}

void SessionMService::grantAchievement(const std::string& achievementId) {
  if (achievementId == "levelCompleted") return;
  debug("SessionM action: " + achievementId);
  trace("log action " + achievementId);
  client_->logAction(achievementId);
  std::optional<PendingAchievement> pending = client_->pendingAchievement();
  if (!pending) {
    debug("SessionM has no unclaimed achievement");
    return;
  }
  debug("SessionM unclaimed achievement: " + pending->action + (pending->custom ? " (custom) " : " ") + pending->message);
  if (rewardsClosed > CLOSED_LIMIT) {
    debug("SessionM presentations during play stop after " + std::to_string(rewardsClosed) + " closed");
    return;
  }
  debug("SessionM presents the achievement");
  trace("present achievement");
  client_->present(ISessionMClient::Activity::Achievement);
}

} // namespace services
