// The rewards service over its native extension. Events: "sessionStateChanged"
// (level: the state), "userUpdated", "unclaimedAchievement" (level: the
// action), "activityDismissed", "activityPresented", "activityUnavailable" and
// "userAction" (level: "dismissedUnclaimed", "claimed" or another action).
// Values the service holds are asked for by call, never read from an event.
#include "services/bridges/extension_context.hpp"
#include "services/gameservices/rewards_client.hpp"

namespace services {
namespace {

// Reads a count, or gives nothing for a value that cannot be one. The test is written as !(x >= 0)
// so that NaN, which fails every comparison, is refused along with negatives. The upper bound
// keeps the conversion to int in range. So 3.7 gives 3, 0 gives 0, and -1 or 2e9 gives nothing.
std::optional<int> wholeNumber(const qf::Value& value) {
  if (!value.isNumber() || !(value.number() >= 0) || value.number() > 1e9) return std::nullopt;
  return int(value.number());
}

class NativeSessionMClient : public ISessionMClient {
public:
  static constexpr const char* EXTENSION_ID = "com.quillfern.sessionm";

  NativeSessionMClient() : context_(EXTENSION_ID) { context_.open(); }

  bool available() override {
    return context_.call("isSupported").isTrue();
  }

  void startSession(const std::string& appId, Handlers handlers) override {
    // Set before "startSession", so that events raised while the session starts are heard. It
    // captures this because a "userUpdated" event has to ask the extension for the user through
    // context_. That branch checks its handler first, so no such call is made when nobody listens.
    context_.onStatus("events", [this, handlers = std::move(handlers)](const qf::StatusEvent& event) {
      const std::string& code = event.code;
      if (code == "sessionStateChanged") call(handlers.sessionStateChanged, event.level);
      else if (code == "userUpdated" && handlers.userUpdated) userUpdated(handlers.userUpdated);
      else if (code == "unclaimedAchievement") call(handlers.unclaimedAchievement, event.level);
      else if (code == "activityDismissed") call(handlers.activityDismissed);
      else if (code == "activityPresented") call(handlers.activityPresented);
      else if (code == "activityUnavailable") call(handlers.activityUnavailable);
      else if (code == "userAction" && handlers.userAction) handlers.userAction(actionOf(event.level), event.level);
    });
    context_.call("startSession", {appId}, {0});
  }

  std::string version() override { return context_.call("getVersion").text().value_or("unknown"); }

  // Nothing means there is no user object or no usable count, which a caller can tell apart from a
  // real 0.
  std::optional<int> unclaimedAchievementCount() override {
    qf::Value user = context_.call("getUser").value;
    if (!user.isObject()) return std::nullopt;
    return wholeNumber(user.get("unclaimedAchievementCount"));
  }

  // Any object counts as a pending achievement. A missing action or message becomes empty text and
  // does not void it.
  std::optional<PendingAchievement> pendingAchievement() override {
    qf::Value found = context_.call("getUnclaimedAchievement").value;
    if (!found.isObject()) return std::nullopt;
    PendingAchievement achievement;
    achievement.action = found.get("action").toTextOrNull().value_or("");
    achievement.custom = found.get("isCustom").toFlag();
    achievement.message = found.get("message").toTextOrNull().value_or("");
    return achievement;
  }

  void present(Activity activity) override {
    context_.call("presentActivity", {activity == Activity::Portal ? "portal" : "achievement"});
  }
  void logAction(const std::string& action) override { context_.call("logAction", {action}); }
  bool badgeWanted() override {
    return context_.call("shouldShowBadge").isTrue();
  }

private:
  // Lets an event be passed on without a check at each branch: an empty handler is skipped.
  template <class Handler, class... Args> static void call(const Handler& handler, const Args&... args) {
    if (handler) handler(args...);
  }
  // A level not listed here becomes Other. The listener passes the raw text along with it, so the
  // receiver can still tell which action it was.
  static UserAction actionOf(const std::string& level) {
    if (level == "dismissedUnclaimed") return UserAction::DismissedUnclaimed;
    if (level == "claimed") return UserAction::Claimed;
    return UserAction::Other;
  }
  // The event carries no figures, so the user is fetched anew. A figure that is missing or out of
  // range is reported as 0, since the handler takes plain ints; unclaimedAchievementCount() keeps
  // that difference.
  void userUpdated(const std::function<void(int, int)>& handler) {
    qf::Value user = context_.call("getUser").value;
    handler(wholeNumber(user.get("pointBalance")).value_or(0), wholeNumber(user.get("unclaimedAchievementCount")).value_or(0));
  }

  ExtensionContext context_;
};

} // namespace

std::shared_ptr<ISessionMClient> nativeSessionMClient() { return std::make_shared<NativeSessionMClient>(); }

} // namespace services
