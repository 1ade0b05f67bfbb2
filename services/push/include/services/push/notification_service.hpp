#pragma once
// The device's notifications: no local-notification service on this
// platform, the push manager, and the channel extension's polls.
#include "services/push/easy_push_notification_manager.hpp"
#include "services/push/i_notification_service.hpp"

#include <memory>

namespace services {

class HostPort;

class NotificationService : public INotificationService {
public:
  // The push manager it starts reaches `port`, which outlives the service.
  explicit NotificationService(HostPort& port) : port_(port) {}
  bool localNotificationsSupported() override { return false; }
  void scheduleLocalNotification(const LocalNotification& notification) override;
  void startPushNotifications() override;
  void checkPollService(const std::string& channel, const std::string& context) override;

private:
  HostPort& port_;
  std::unique_ptr<EasyPushNotificationManager> push_;
};

} // namespace services
