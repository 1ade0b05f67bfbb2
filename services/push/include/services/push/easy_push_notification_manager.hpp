#pragma once
// Registers the device with the hosted push service and opens the link that
// a notification the player opens carries, through the store's link handler.
// Only links whose scheme the link opener allows are handed on.
#include "services/push/push_service.hpp"

#include <memory>

namespace services {

class EasyPushNotificationManager {
public:
  static EasyPushNotificationManager* INSTANCE;
  // Fixed in the build: the push service's app id and the sender number.
  static constexpr const char* APP_ID = "5b2e9d47-c3a1-4f08-9e6d-71a0c4b8f2e3";
  static constexpr const char* SENDER_ID = "318546209713";

  explicit EasyPushNotificationManager(std::shared_ptr<IPushService> service);
  ~EasyPushNotificationManager();
  EasyPushNotificationManager(const EasyPushNotificationManager&) = delete;
  EasyPushNotificationManager& operator=(const EasyPushNotificationManager&) = delete;

  // False until the push service has started; for the whole run then.
  bool active = false;

private:
  void opened(const PushNotification& notification, const char* how);

  std::shared_ptr<IPushService> service_;
};

} // namespace services
