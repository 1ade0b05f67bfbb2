// The leaderboard services over their native extensions. A call the
// extension lacks or fails is the runtime's to trace; the provider goes on.
#include "services/bridges/extension_context.hpp"
#include "services/gameservices/leaderboard_clients.hpp"

#include <stdexcept>

namespace services {
namespace {

// An absent id keeps its place in the argument list as a default Value, while an empty string
// still goes over as text.
qf::Value idOrNull(const std::optional<std::string>& id) { return id ? qf::Value(*id) : qf::Value(); }

// Events: "signInSucceeded", "signInFailed", "scoreSubmitted", "scoreFailed";
// a failure's level is its reason.
class NativePlayGamesClient : public IPlayGamesClient {
public:
  static constexpr const char* EXTENSION_ID = "com.quillfern.playgames";

  // The context is opened here, once, so that the calls below find it open.
  NativePlayGamesClient() : context_(EXTENSION_ID) { context_.open(); }

  bool available() override { return context_.call("isSupported").isTrue(); }
  void create(Handlers handlers) override {
    // The listener is set before "init", so an event raised while the extension starts already
    // finds its handlers. They are moved into the lambda, which keeps them for as long as the
    // context keeps the listener.
    context_.onStatus("events", [handlers = std::move(handlers)](const qf::StatusEvent& event) {
      // The code and the handler are tested together: an event whose handler was left empty
      // matches no branch and is dropped, where calling an empty std::function would throw.
      if (event.code == "signInSucceeded" && handlers.signInSucceeded) handlers.signInSucceeded();
      else if (event.code == "signInFailed" && handlers.signInFailed) handlers.signInFailed(event.level);
      else if (event.code == "scoreSubmitted" && handlers.scoreSubmitted) handlers.scoreSubmitted();
      else if (event.code == "scoreFailed" && handlers.scoreFailed) handlers.scoreFailed(event.level);
    });
    context_.call("init");
  }
  bool signedIn() override { return context_.call("isSignedIn").isTrue(); }
  void signIn() override { context_.call("signIn"); }
  void showLeaderboard(const std::optional<std::string>& leaderboardId) override {
    context_.call("showLeaderboard", {idOrNull(leaderboardId)});
  }
  void submitScore(const std::optional<std::string>& leaderboardId, double score) override {
    context_.call("submitScore", {idOrNull(leaderboardId), score});
  }
  void showAchievements() override { context_.call("showAchievements"); }
  void unlockAchievement(const std::optional<std::string>& achievementId) override {
    context_.call("unlockAchievement", {idOrNull(achievementId)});
  }

private:
  ExtensionContext context_;
};

// Events: "serviceReady" and "serviceNotReady", each with its text as the level.
class NativeGameCircleClient : public IGameCircleClient {
public:
  static constexpr const char* EXTENSION_ID = "com.quillfern.gamecircle";

  NativeGameCircleClient() : context_(EXTENSION_ID) { context_.open(); }

  // The extension's "create" comes first and may throw. The listener is then not set, and the
  // exception reaches the caller, who still holds the client.
  void create(const std::vector<std::string>& features, Handlers handlers) override {
    // The names go over as one list argument, not one argument each: two features make one list of
    // two. No features make an empty list, and the call is still made.
    qf::List list;
    for (const std::string& feature : features) list.push_back(feature);
    // The provider must not register a service that does not exist.
    context_.callOrThrow("create", {qf::Value(std::move(list))});
    context_.onStatus("events", [handlers = std::move(handlers)](const qf::StatusEvent& event) {
      if (event.code == "serviceReady" && handlers.ready) handlers.ready(event.level);
      else if (event.code == "serviceNotReady" && handlers.notReady) handlers.notReady(event.level);
    });
  }
  void showLeaderboards() override { context_.call("showLeaderboards"); }
  // The score must already be a whole number in int range here. The provider does the narrowing,
  // sending 99.9 as 99, while the Play Games client passes a double through.
  void submitScore(const std::string& leaderboardId, int score) override {
    context_.call("submitScore", {leaderboardId, score});
  }
  void showAchievements() override { context_.call("showAchievements"); }
  void updateAchievement(const std::string& achievementId, double percent) override {
    context_.call("updateAchievement", {achievementId, percent});
  }

private:
  ExtensionContext context_;
};

} // namespace

// Each call makes a new client with a context member of its own.
std::shared_ptr<IPlayGamesClient> nativePlayGamesClient() { return std::make_shared<NativePlayGamesClient>(); }
std::shared_ptr<IGameCircleClient> nativeGameCircleClient() { return std::make_shared<NativeGameCircleClient>(); }

} // namespace services
