/*
 * Starts push handling over the native service, passes poll checks to the notify extension, and
 * refuses local notifications by throwing.
 */
#include "services/push/notification_service.hpp"

#include "services/bridges/qf_notify_extension.hpp"

#include <stdexcept>

namespace services {

void NotificationService::scheduleLocalNotification(const LocalNotification&) {
  throw std::runtime_error("local notifications are not supported on this device");
}

void NotificationService::startPushNotifications() {
  // A repeated call builds the new manager before the previous one is destroyed.
  push_ = std::make_unique<EasyPushNotificationManager>(port_, nativePushService());
}

void NotificationService::checkPollService(const std::string& channel, const std::string& context) {
  QFNotifyExtension().checkPollService(channel, context);
}

} // namespace services
