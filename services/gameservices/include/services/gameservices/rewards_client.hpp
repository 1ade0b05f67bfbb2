#pragma once
// The rewards service with sessions, achievements and a badge, as its
// provider reaches it. Its events arrive through the handlers given at the
// session's start, on the loop's thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace services {

// An achievement the player reached and has not claimed yet.
struct PendingAchievement {
  std::string action;
  bool custom = false;
  std::string message;
};

class ISessionMClient {
public:
  enum class UserAction { DismissedUnclaimed, Claimed, Other };
  struct Handlers {
    std::function<void(const std::string& state)> sessionStateChanged;
    std::function<void(int points, int unclaimed)> userUpdated;
    std::function<void(const std::string& action)> unclaimedAchievement;
    std::function<void()> activityDismissed;
    std::function<void()> activityPresented;
    std::function<void()> activityUnavailable;
    std::function<void(UserAction action, const std::string& text)> userAction;
  };
  enum class Activity { Achievement, Portal };

  virtual ~ISessionMClient() = default;
  virtual bool available() = 0;
  virtual void startSession(const std::string& appId, Handlers handlers) = 0;
  virtual std::string version() = 0;
  // None while the service has no user.
  virtual std::optional<int> unclaimedAchievementCount() = 0;
  virtual std::optional<PendingAchievement> pendingAchievement() = 0;
  virtual void present(Activity activity) = 0;
  virtual void logAction(const std::string& action) = 0;
  // Whether the service wants its rewards badge shown now.
  virtual bool badgeWanted() = 0;
};

// The client of this platform, over the service's native extension.
std::shared_ptr<ISessionMClient> nativeSessionMClient();

} // namespace services
