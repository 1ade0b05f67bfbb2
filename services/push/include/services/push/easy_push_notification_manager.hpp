#pragma once
// Registers the device with the hosted push service and opens the link that
// a notification the player opens carries, through the store's link handler.
// Only links whose scheme the link opener allows are handed on.
#include "services/push/push_service.hpp"

#include <memory>

namespace services {

class HostPort;

class EasyPushNotificationManager {
public:
  // Fixed in the build: the push service's app id and the sender number.
  static constexpr const char* APP_ID = "5b2e9d47-c3a1-4f08-9e6d-71a0c4b8f2e3";
  static constexpr const char* SENDER_ID = "318546209713";

  // Debug lines and opened links go to `port`, which outlives the manager.
  EasyPushNotificationManager(HostPort& port, std::shared_ptr<IPushService> service);
  EasyPushNotificationManager(const EasyPushNotificationManager&) = delete;
  EasyPushNotificationManager& operator=(const EasyPushNotificationManager&) = delete;

  // False until the push service has started; for the whole run then.
  bool active = false;

private:
  void opened(const PushNotification& notification, const char* how);

  HostPort& port_;
  std::shared_ptr<IPushService> service_;
};

} // namespace services
