#pragma once
// The hosted push-notification service as the push manager reaches it. Its
// events arrive through the handlers given at the start, on the loop's thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

struct PushNotification {
  std::string rawPayload;
  std::string badge;
  std::string title;
  // The custom payload, in the order it came; a `link` member holds a link.
  std::vector<std::pair<std::string, std::string>> custom;

  std::optional<std::string> customValue(std::string_view key) const;
};

// Reads a notification as the service hands it over: a JSON object with the
// texts "payload", "badge" (or a number) and "title" and an object "custom"
// of texts, numbers or flags. Members absent or of another kind read as
// empty; none when the text is not a JSON object.
std::optional<PushNotification> parsePushNotification(std::string_view json);

class IPushService {
public:
  struct Handlers {
    std::function<void()> tokenRegistered;
    std::function<void(const std::string& errorId, const std::string& message)> tokenFailed;
    std::function<void(const PushNotification&)> inFront;
    std::function<void(const PushNotification&)> resumedFrom;
    std::function<void(const PushNotification&)> alertDismissed;
  };
  virtual ~IPushService() = default;
  virtual bool supported() = 0;
  // False when the player turned notifications off.
  virtual bool notificationsEnabled() = 0;
  virtual void start(const std::string& appId, const std::string& senderId, bool third, Handlers handlers) = 0;
};

// The service of this platform, over its native extension (simulated on a
// desktop, docs/simulated-extensions.md); without one it is unsupported.
std::shared_ptr<IPushService> nativePushService();

} // namespace services
