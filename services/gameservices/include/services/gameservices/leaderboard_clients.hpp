#pragma once
// The two store-side leaderboard and achievement services as their
// providers reach them. What they report later arrives through the handlers
// given at creation, on the loop's thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

// Leaderboards and achievements with player sign-in.
class IPlayGamesClient {
public:
  struct Handlers {
    std::function<void()> signInSucceeded;
    std::function<void(const std::string& reason)> signInFailed;
    std::function<void()> scoreSubmitted;
    std::function<void(const std::string& reason)> scoreFailed;
  };
  virtual ~IPlayGamesClient() = default;
  // Whether the service exists on this device; asked again at every use.
  virtual bool available() = 0;
  // Makes the service's client; its events go to `handlers` from then on.
  virtual void create(Handlers handlers) = 0;
  virtual bool signedIn() = 0;
  virtual void signIn() = 0;
  // No id: the call reaches the service without one.
  virtual void showLeaderboard(const std::optional<std::string>& leaderboardId) = 0;
  virtual void submitScore(const std::optional<std::string>& leaderboardId, double score) = 0;
  virtual void showAchievements() = 0;
  virtual void unlockAchievement(const std::optional<std::string>& achievementId) = 0;
};

// Leaderboards, achievements and saved games, the features chosen at creation.
class IGameCircleClient {
public:
  struct Handlers {
    std::function<void(const std::string& text)> ready;
    std::function<void(const std::string& text)> notReady;
  };
  virtual ~IGameCircleClient() = default;
  // Throws when the service cannot be made on this device.
  virtual void create(const std::vector<std::string>& features, Handlers handlers) = 0;
  virtual void showLeaderboards() = 0;
  virtual void submitScore(const std::string& leaderboardId, int score) = 0;
  virtual void showAchievements() = 0;
  virtual void updateAchievement(const std::string& achievementId, double percent) = 0;
};

// The clients of this platform: each reaches its service's native extension,
// simulated on a desktop (docs/simulated-extensions.md); without one the
// play-games service is unavailable and the game-circle one cannot be made.
std::shared_ptr<IPlayGamesClient> nativePlayGamesClient();
std::shared_ptr<IGameCircleClient> nativeGameCircleClient();

} // namespace services
