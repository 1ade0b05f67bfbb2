#pragma once
// Registers the device with the hosted push service and opens the link that
// a notification the player opens carries, through the store's link handler.
namespace services {

class EasyPushNotificationManager {
public:
  static EasyPushNotificationManager* INSTANCE;
  EasyPushNotificationManager();
  ~EasyPushNotificationManager();
  EasyPushNotificationManager(const EasyPushNotificationManager&) = delete;
  EasyPushNotificationManager& operator=(const EasyPushNotificationManager&) = delete;
  // False until the push service has started.
  bool active = false;
};

} // namespace services
