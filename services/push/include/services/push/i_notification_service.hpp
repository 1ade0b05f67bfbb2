#pragma once
// Notifications as the host reaches them: local notifications of the device,
// the hosted push service, and the maker's notification-channel polls.
#include "qf/value.hpp"

#include <string>

namespace services {

struct LocalNotification {
  int id = 0;
  // From now.
  double delaySeconds = 0;
  std::string title, message, action;
  qf::Value extra;
};

class INotificationService {
public:
  virtual ~INotificationService() = default;
  virtual bool localNotificationsSupported() = 0;
  // Throws where local notifications are unsupported.
  virtual void scheduleLocalNotification(const LocalNotification& notification) = 0;
  // Registers the device with the hosted push service.
  virtual void startPushNotifications() = 0;
  // Throws when the channel holds anything but letters, digits and "_", or
  // when the channel extension is missing.
  virtual void checkPollService(const std::string& channel, const std::string& context) = 0;
};

} // namespace services
