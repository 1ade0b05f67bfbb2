// Stand-in until push notifications are built: the service never starts.
#include "services/easy_push_notification_manager.hpp"

#include "qf/log.hpp"

namespace services {

EasyPushNotificationManager* EasyPushNotificationManager::INSTANCE = nullptr;

EasyPushNotificationManager::EasyPushNotificationManager() {
  INSTANCE = this;
  qf::log::info("absent: EasyPushNotificationManager");
}

EasyPushNotificationManager::~EasyPushNotificationManager() {
  if (INSTANCE == this) INSTANCE = nullptr;
}

} // namespace services
