// The push service over its native extension. Events: "tokenRegistered",
// "tokenFailed" (level: {"id": ..., "message": ...}), and
// "notificationInFront", "resumedFromNotification", "alertDismissed" (level:
// the notification, see parsePushNotification). An event whose level does
// not read is dropped.
#include "services/bridges/extension_context.hpp"
#include "services/json/json_values.hpp"
#include "services/push/push_service.hpp"

#include "qf/log.hpp"

namespace services {
namespace {

class NativePushService : public IPushService {
public:
  static constexpr const char* EXTENSION_ID = "com.quillfern.easypush";

  // The context is opened here so that supported() and notificationsEnabled() can be asked before
  // start().
  NativePushService() : context_(EXTENSION_ID) { context_.open(); }

  bool supported() override { return context_.call("isSupported").isTrue(); }
  bool notificationsEnabled() override { return context_.call("areNotificationsEnabled").isTrue(); }

  // The handlers are moved into the status listener, which keeps them for later events. The
  // listener is set before the extension is told to start, so events that the start itself causes
  // find it in place.
  void start(const std::string& appId, const std::string& senderId, bool third, Handlers handlers) override {
    context_.onStatus("events", [handlers = std::move(handlers)](const qf::StatusEvent& event) {
      if (event.code == "tokenRegistered") {
        if (handlers.tokenRegistered) handlers.tokenRegistered();
      } else if (event.code == "tokenFailed") {
        std::optional<qf::Value> error = parseJson(event.level);
        // A failure that does not parse is still reported, unlike an unreadable notification: the
        // null value yields an empty id and message.
        qf::Value failure = error ? *error : qf::Value();
        if (handlers.tokenFailed)
          handlers.tokenFailed(failure.get("id").toTextOrNull().value_or(""),
                               failure.get("message").toTextOrNull().value_or(""));
      } else if (auto* handler = notificationHandler(handlers, event.code); handler && *handler) {
        if (auto notification = parsePushNotification(event.level)) (*handler)(*notification);
        else qf::log::info("push: a notification that does not read was dropped");
      }
    });
    context_.call("start", {appId, senderId, third}, {0, 1});
  }

private:
  using NotificationHandler = std::function<void(const PushNotification&)>;
  // Returns a pointer into `handlers` rather than a copy, so it is valid only as long as that
  // object; the listener uses it within a single event.
  static const NotificationHandler* notificationHandler(const Handlers& handlers, const std::string& code) {
    if (code == "notificationInFront") return &handlers.inFront;
    if (code == "resumedFromNotification") return &handlers.resumedFrom;
    if (code == "alertDismissed") return &handlers.alertDismissed;
    return nullptr;
  }

  ExtensionContext context_;
};

} // namespace

std::shared_ptr<IPushService> nativePushService() { return std::make_shared<NativePushService>(); }

} // namespace services
