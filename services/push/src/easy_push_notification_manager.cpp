/*
 * Starts the push service where it is supported and enabled, and reacts to its events through
 * handlers. Each event is reported to the host port and to the trace. A notification the player
 * resumed from or dismissed may also carry a link, which is checked before the port opens it.
 */
#include "services/push/easy_push_notification_manager.hpp"

#include "services/port/host_port.hpp"

#include "qf/link.hpp"
#include "qf/log.hpp"

namespace services {
namespace {

void trace(const std::string& text) { qf::trace::write("push", text); }

// The payload and badge go to the port only; the trace gets just the title.
void logNotification(HostPort& port, const std::string& how, const PushNotification& notification) {
  port.textDebug("Push " + how + ": payload " + notification.rawPayload + ", badge " + notification.badge + ", title " +
                 notification.title);
  trace(how + ": " + notification.title);
}

} // namespace

EasyPushNotificationManager::EasyPushNotificationManager(HostPort& port, std::shared_ptr<IPushService> service)
    : port_(port), service_(std::move(service)) {
  // Leaving here keeps `active` false and the service unstarted.
  if (!service_->supported() || !service_->notificationsEnabled()) {
    port_.textDebug("Push is not supported or is turned off...");
    trace("not supported or turned off");
    return;
  }
  IPushService::Handlers handlers;
  handlers.tokenRegistered = [&port] {
    // The token itself stays with the service.
    port.textDebug("Push: the device's token was registered");
    trace("token registered");
  };
  handlers.tokenFailed = [&port](const std::string& errorId, const std::string& message) {
    port.textDebug("Push: token registration failed: " + errorId + " " + message);
    trace("token registration failed: " + errorId);
  };
  // A notification arriving in front is only logged; its link is not followed.
  handlers.inFront = [&port](const PushNotification& notification) {
    logNotification(port, "notification in front", notification);
  };
  handlers.resumedFrom = [this](const PushNotification& notification) {
    logNotification(port_, "resumed from notification", notification);
    for (const auto& [key, value] : notification.custom) port_.textDebug("Push custom payload: " + key + " = " + value);
    opened(notification, "resumed");
  };
  handlers.alertDismissed = [this](const PushNotification& notification) {
    logNotification(port_, "alert dismissed", notification);
    opened(notification, "dismissed");
  };
  // The handlers are complete before the start, since they are moved into the service and events
  // may follow from then on.
  service_->start(APP_ID, SENDER_ID, true, std::move(handlers));
  active = true;
  trace("started");
}

// `how` only labels the trace lines; both ways of opening treat the link alike.
void EasyPushNotificationManager::opened(const PushNotification& notification, const char* how) {
  std::optional<std::string> link = notification.customValue("link");
  // A notification without a link is normal and ends here quietly.
  if (!link) return;
  // The store's link handler may start a store application without the
  // link opener, so a link from outside is checked here first.
  if (std::string why = qf::linkRefusal(*link); !why.empty()) {
    qf::log::info("Push link dropped, " + why);
    trace(std::string(how) + ": link dropped, " + why);
    return;
  }
  trace(std::string(how) + ": link handed to the store's link handler");
  port_.openLink(*link);
}

} // namespace services
