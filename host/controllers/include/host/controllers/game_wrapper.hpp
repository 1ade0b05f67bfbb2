#pragma once
// Hosts one game module at a time for the controller that owns it, in three
// parts: the game session (splash, load, handshake, host messages, unload),
// the message router (what the host does with each of the game's messages)
// and the host facade (what games call by name, bound to the host's
// services). The wrapper makes the three and hands each the others it
// works with.
//
// Everything across the channel is synchronous and re-entrant: a game's
// message or call may quit, dispose and unload the game before it returns.
// The module's code stays mapped until no call of it is left on the stack.
#include "host/controllers/game_session.hpp"
#include "host/controllers/host_facade.hpp"
#include "host/controllers/message_router.hpp"
#include "host/controllers/signaller.hpp"
#include "host/core/host_run.hpp"

#include "qf/value.hpp"

#include <functional>
#include <memory>
#include <string>

namespace qf {
class Stage;
}

namespace host {

class AppContext;
class AppController;

class GameWrapper {
public:
  // ---- game messages ----
  static constexpr const char* CMD_GAME_READY = "qfGameReady";
  static constexpr const char* CMD_LOG = "qfLog";
  static constexpr const char* CMD_CHANGE_PROFILE = "qfChangeProfile";
  static constexpr const char* CMD_SET_FRAME_RATE = "qfSetFrameRate";
  static constexpr const char* CMD_SET_STAGE_QUALITY = "qfSetStageQuality";
  static constexpr const char* CMD_RECEIVE_STAT = "qfReceiveStat";
  static constexpr const char* CMD_SHOW_LEADERBOARD = "qfShowLeaderBoard";
  static constexpr const char* CMD_UNLOCK_ACHIEVEMENT = "qfUnlockAchievement";
  static constexpr const char* CMD_GET_INSTALLED_APPS = "qfGetInstalledApps";
  static constexpr const char* CMD_OPEN_APP_PURCHASE_PAGE = "openAppPurchasePage";
  static constexpr const char* CMD_SHOW_AD = "qfShowAd";
  static constexpr const char* CMD_REMOVE_AD = "qfRemoveAd";
  static constexpr const char* CMD_SHOW_NEXT_AD = "qfShowNextAd";
  static constexpr const char* CMD_SHOW_MORE_GAMES = "qfRequestShowMoreGames";
  static constexpr const char* CMD_PAUSE_GAME = "qfRequestPauseGame";
  static constexpr const char* CMD_RESUME_GAME = "qfRequestResumeGame";
  static constexpr const char* CMD_QUIT_GAME = "qfRequestQuitGame";
  static constexpr const char* CUSTOM_COMMAND = "customCommand";
  // ---- host messages ----
  static constexpr const char* CMD_SET_PLATFORM = "qfSetPlatform";
  static constexpr const char* CONTAINER_GAME_PAUSING = "qfwGamePausing";
  static constexpr const char* CONTAINER_GAME_RESUMED = "qfwGameResumed";
  static constexpr const char* CONTAINER_MORE_GAMES_SHOWING = "qfwMoreGamesShowing";
  static constexpr const char* CONTAINER_MORE_GAMES_DISMISSED = "qfwMoreGamesDismissed";
  static constexpr const char* CONTAINER_GAME_QUITTING = "qfwGameQuitting";
  static constexpr const char* CONTAINER_BACK_BUTTON_PRESSED = "qfUserPressedBackButton";
  static constexpr const char* CONTAINER_PROFILE_CHANGED = "qfProfileChanged";
  // Results of the advertising and game services; no copy of the API passes them on.
  static constexpr const char* CMD_REWARD_VIDEO_COMPLETE = "rewardVideoComplete";
  static constexpr const char* CMD_REWARD_VIDEO_FAIL = "rewardVideoFail";
  static constexpr const char* CMD_REWARD_VIDEO_DISMISSED = "rewardVideoDismissed";
  static constexpr const char* CMD_INTERSTITIAL_DISMISSED = "interstitialDismissed";
  static constexpr const char* CMD_INTERSTITIAL_FAILED = "interstitialFailed";
  static constexpr const char* CMD_SCORE_SUBMIT_SUCCESS = "qfScoreSubmitSuccess";
  static constexpr const char* CMD_SCORE_SUBMIT_FAILED = "qfScoreSubmitFailed";

  // The game is hosted on `stage` in the store context `context`; the
  // facade is bound to the run's services.
  GameWrapper(const HostRun& run, qf::Stage& stage, std::shared_ptr<AppContext> context, AppController& controller);
  ~GameWrapper();
  GameWrapper(const GameWrapper&) = delete;
  GameWrapper& operator=(const GameWrapper&) = delete;

  // The device store has synchronised or gone offline.
  bool dsoReady = false;
  // Level 0 is information, any other level an error. Its parts write
  // through this one, whatever the controller makes it.
  HostLog log;
  // The controller binds its onGameEvent here.
  Signaller signaller;

  // ---- the game session ----
  void loadGame(const std::string& gameURL) { session_.loadGame(gameURL); }
  void notifyGame(const std::string& event) { session_.notifyGame(event); }
  void sendPlatformToGame(std::shared_ptr<AppContext> context) { session_.sendPlatformToGame(std::move(context)); }
  void shutdownGame() { session_.shutdownGame(); }
  const std::shared_ptr<ApiProxy>& apiProxy() const { return session_.apiProxy(); }
  bool showingSplash() const { return session_.showingSplash(); }
  const std::shared_ptr<LocalLoader>& gameLoader() const { return session_.gameLoader(); }
  void onDSOReady();
  void onDSOFailed();

  // ---- the game's messages ----
  void onGameApiEvent(const std::string& type, const std::string& gameId, const qf::List& args) {
    router_.onGameApiEvent(type, gameId, args);
  }

  // ---- what games call by name; the controllers report the more-games page's states ----
  HostFacade& facade() { return *facade_; }
  void reportGameState(const std::string& gameState) { facade_->reportGameState(gameState); }

private:
  DebugSink debug_;
  // It outlives this object in the module's statics. The facade and the
  // session each work with the other: the one made first is handed the
  // other before it is made, and neither reaches the other until both are.
  std::shared_ptr<HostFacade> facade_;
  GameSession session_;
  MessageRouter router_;
};

} // namespace host
