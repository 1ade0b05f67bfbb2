/*
 * Ties the rewards client to the game's states and achievements, and decides between presenting a
 * reward and letting an ad run. create() builds the provider, starts its session and registers it
 * last. From then on the game drives it through receiveGameState(), grantAchievement() and
 * disableAds(), while the client reports back through the handlers set in start(). Both sides meet
 * in rewardsClosed: dismissals raise it, and a claim or a click on the button clears it. Pending
 * achievements and counts are not kept here but asked of the client each time.
 */
#include "services/gameservices/session_m_service.hpp"

#include "rewards_button.hpp"
#include "services/gameservices/game_services_manager.hpp"
#include "services/port/host_port.hpp"
#include "services/port/settings_view.hpp"

#include "qf/log.hpp"

namespace services {
namespace {

// Presentations beyond this many closed without a claim stop the veto.
constexpr int CLOSED_LIMIT = 2;

// Goes to the qf trace, apart from debug(), which writes through the host port.
void trace(const std::string& text) { qf::trace::write("services", "sessionM: " + text); }

} // namespace

SessionMService::SessionMService(HostPort& port, std::shared_ptr<ISessionMClient> client,
                                 ForcedInterstitial showForcedInterstitial)
    : port_(port), client_(std::move(client)), showForcedInterstitial_(std::move(showForcedInterstitial)) {}

// The button's click calls back into the provider.
SessionMService::~SessionMService() {
  // The stage may hold the sprite after button_ is gone, so it is taken off here; otherwise a
  // later click would run the lambda on a destroyed provider. button_ is null if start() never
  // made it.
  if (button_) button_->hide();
}

// Returns null, with nothing registered, when the client is not available, so callers must check
// the result.
std::shared_ptr<SessionMService> SessionMService::create(GameServicesManager& manager, HostPort& port,
                                                         const SettingsView& settings,
                                                         std::shared_ptr<ISessionMClient> client,
                                                         ForcedInterstitial showForcedInterstitial) {
  port.textDebug("Checking SessionM support");
  if (!client->available()) {
    port.textDebug("SessionM is not supported on this device");
    return nullptr;
  }
  std::shared_ptr<SessionMService> provider(
      new SessionMService(port, std::move(client), std::move(showForcedInterstitial)));
  // start() makes button_, which receiveGameState() uses unchecked, so it has to run before the
  // manager can forward anything to the provider.
  provider->start(settings);
  provider->initialize();
  manager.addProvider(provider);
  return provider;
}

void SessionMService::debug(const std::string& text) const { port_.textDebug(text); }

void SessionMService::start(const SettingsView& settings) {
  rewardsClosed = 0;
  // Opening the portal counts as fresh interest: the bubble goes to 0 and the tally of closed
  // presentations starts over, which allows the veto and the presentations during play again.
  button_ = std::make_unique<RewardsButton>(port_, RewardsButton::Look::Star, [this] {
    button_->setCount("0");
    rewardsClosed = 0;
    trace("present portal");
    client_->present(ISessionMClient::Activity::Portal);
  });
  ISessionMClient::Handlers handlers;
  // The handlers that just log capture the port and not the provider, so they depend on nothing
  // but the port's lifetime.
  handlers.sessionStateChanged = [&port = port_](const std::string& state) {
    port.textDebug("SessionM session state: " + state);
  };
  handlers.userUpdated = [&port = port_](int points, int unclaimed) {
    port.textDebug("SessionM user: " + std::to_string(points) + " points, " + std::to_string(unclaimed) +
                   " unclaimed achievements");
  };
  handlers.unclaimedAchievement = [&port = port_](const std::string& action) {
    port.textDebug("SessionM unclaimed achievement: " + action);
  };
  handlers.activityDismissed = [&port = port_] { port.textDebug("SessionM activity dismissed"); };
  handlers.activityPresented = [&port = port_] { port.textDebug("SessionM activity presented"); };
  handlers.activityUnavailable = [&port = port_] { port.textDebug("SessionM activity unavailable"); };
  // This handler needs the provider itself, because it changes rewardsClosed.
  handlers.userAction = [this](ISessionMClient::UserAction action, const std::string& text) { userAction(action, text); };
  // The app id is the service's own key: it goes to the service, never to a log line.
  client_->startSession(settings.get("sem").value_or(""), std::move(handlers));
  debug("SessionM version: " + client_->version());
}

// Keeps the tally the limit is tested against. Three dismissals in a row bring it to 3, past
// CLOSED_LIMIT; a claim in between sets it back to 0, and other actions leave it as it is.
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

// The tally is tested first, so past the limit the client is not even asked. With 2 closed the
// veto is still possible; with 3 the answer is false.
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
  // The tally is not consulted here: a pending achievement is presented at the main menu even
  // after the limit has stopped presentations during play. An ad is asked for when nothing is
  // pending.
  if (client_->pendingAchievement()) {
    debug("SessionM unclaimed achievements: " + (unclaimed ? std::to_string(*unclaimed) : "unknown"));
    trace("present achievement");
    client_->present(ISessionMClient::Activity::Achievement);
  } else {
    debug("SessionM has no achievement to present, showing an ad");
    trace("forced interstitial at main_menu");
    // The callback may be empty; the debug and trace lines above are written either way.
    if (showForcedInterstitial_) showForcedInterstitial_("main_menu");
  }
}

void SessionMService::grantAchievement(const std::string& achievementId) {
  // This id is dropped before anything is logged or sent.
  if (achievementId == "levelCompleted") return;
  debug("SessionM action: " + achievementId);
  trace("log action " + achievementId);
  // The action is sent before the question below, so that an achievement it has just earned can
  // already be found.
  client_->logAction(achievementId);
  std::optional<PendingAchievement> pending = client_->pendingAchievement();
  if (!pending) {
    debug("SessionM has no unclaimed achievement");
    return;
  }
  debug("SessionM unclaimed achievement: " + pending->action + (pending->custom ? " (custom) " : " ") + pending->message);
  // Past the limit the achievement is left unpresented, not discarded: the next "main_menu" state
  // presents it if the client still reports it.
  if (rewardsClosed > CLOSED_LIMIT) {
    debug("SessionM presentations during play stop after " + std::to_string(rewardsClosed) + " closed");
    return;
  }
  debug("SessionM presents the achievement");
  trace("present achievement");
  client_->present(ISessionMClient::Activity::Achievement);
}

} // namespace services
