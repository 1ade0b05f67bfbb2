#pragma once
// Hosts one game module at a time for the controller that owns it: the
// splash, loading the module into a code domain of its own, the handshake
// with the module's copy of the host API, host messages, the game's messages
// and the operations games call by name, and the unload.
//
// Everything across the channel is synchronous and re-entrant: a game's
// message or call may quit, dispose and unload the game before it returns.
// The module's code stays mapped until no call of it is left on the stack.
#include "host/api_proxy.hpp"
#include "host/local_loader.hpp"
#include "host/signaller.hpp"

#include "qf/geometry.hpp"
#include "qf/value.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qf {
class BitmapData;
class Event;
class Loader;
class Shape;
class Stage;
} // namespace qf
namespace services {
class IGameServicesAPI;
}

namespace host {

class AppContext;
class AppController;
class HostFacade;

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

  static constexpr const char* SPLASH_MODULE = "qfSplashAnim.dat";
  static constexpr std::int64_t SPLASH_MS = 3000;
  // At most one interstitial accompanies the in-game banner in this time.
  static constexpr std::int64_t BANNER_AD_GAP_MS = 45000;
  // The GPU display framework's core class, looked for in every module.
  static constexpr const char* GPU_FRAMEWORK_CLASS = "com.quillfern.gpu.GpuStage";

  GameWrapper(qf::Stage& stage, qf::Rect screenRect, std::shared_ptr<AppContext> context, AppController& controller);
  ~GameWrapper();
  GameWrapper(const GameWrapper&) = delete;
  GameWrapper& operator=(const GameWrapper&) = delete;

  // Set by the delayed start-up; empty before it.
  std::shared_ptr<services::IGameServicesAPI> gameServicesAPI;
  // The device store has synchronised or gone offline.
  bool dsoReady = false;
  // Level 0 is information, any other level an error.
  std::function<void(const std::string& text, int level)> log;
  // The controller binds its onGameEvent here.
  Signaller signaller;
  // True: the next installed-package query reads the device's list again.
  bool checkForPackages = true;

  // ---- loading, messages to the game, unloading ----
  // Starts hosting the module at `gameURL` (a file of the application
  // folder): the splash unless skipped, then the module, shown once the
  // handshake has run. Only while nothing is hosted.
  void loadGame(const std::string& gameURL);
  // One host message to the game; dropped while no game is connected.
  void notifyGame(const std::string& event);
  // Makes `context` the store context and tells the game its platform;
  // throws "apiProxy is null" before a handshake.
  void sendPlatformToGame(std::shared_ptr<AppContext> context);
  // Ends the hosting of the current module, or of the splash before it.
  void shutdownGame();
  void onDSOReady();
  void onDSOFailed();

  // Null before the handshake and after the unload.
  const std::shared_ptr<ApiProxy>& apiProxy() const { return apiProxy_; }
  bool showingSplash() const { return showingSplash_; }
  // Null while no module is held.
  const std::shared_ptr<LocalLoader>& gameLoader() const { return gameLoader_; }

  // ---- the game's messages ----
  void onGameApiEvent(const std::string& type, const std::string& gameId, const qf::List& args);

  // ---- operations games call by name (and the host itself) ----
  // Everything the state reaches has heard of it before this returns.
  void reportGameState(const std::string& gameState);
  // An interstitial at `location`; `extraData` plays no part.
  void showAdvertisement(const std::string& location = "", const std::string& extraData = "");
  void chartBoostShowInterstitial(const std::string& location = "");
  // The store page of another application (also the overlays' action).
  void onOpenAppPurchasePage(const std::string& packageName);
  bool usingGameServices();
  std::string getGameServicesName();
  void displayScoreboard(const std::string& scoreboardId);
  void hideScoreboard();
  void submitScore(const std::string& scoreboardId, double score, const std::string& extra);
  void showAchievements();
  // White space is removed from the id first.
  void grantAchievement(const std::string& aId);
  bool hasAchievement(const std::string& achievementId);

  bool isPackageInstalled(const std::string& gameId);
  void addFakePackageId(const std::string& packageId);
  std::string getFilePath(const std::string& filename);
  std::optional<std::string> getConfigVariable(const std::string& varName);
  std::string getDeviceId();
  void coinsInit(const std::string& appId, int gameId);
  bool coinsGetLoggedIn();
  std::string coinsGetUsername();
  void coinsGrant(const std::string& currency, int amount, const std::string& reason, const std::string& trigger,
                  const qf::Function& onSuccess = {}, const qf::Function& onFailed = {});
  void coinsSpend(const std::string& currency, int amount, const std::string& reason, const std::string& trigger,
                  const qf::Function& onSuccess = {}, const qf::Function& onFailed = {});
  void gamedataSubscribeEmail(const std::string& email, const std::string& name = "",
                              const qf::Function& onSuccess = {}, const qf::Function& onFailed = {});
  void gamedataLogStat(int stat, const std::string& data = "", const qf::Function& onSuccess = {},
                       const qf::Function& onFailed = {});
  void requestRewardedVideo();
  void requestRewardedVideoFiltered(const std::string& type, const std::optional<std::string>& filterName = {});
  bool isRewardedVideoAvailable(const std::string& videoType = "replace", const std::string& title = "replace",
                                const std::string& bonusOffer = "replace",
                                const std::string& bonusConfirmation = "replace");
  bool isRewardedVideoAvailableFiltered(const std::string& videoType,
                                        const std::optional<std::string>& filterName = {});
  void supplyRewardUI(const qf::Function& showFunction);
  void customOptIn(bool optIn);
  void customOptInFiltered(bool optIn, const std::optional<std::string>& filterName = {});
  void changeMediabrixZone(const std::string& placement, const std::string& rewardTitle,
                           const std::string& rewardText, bool useCustomUI, const std::string& zone);
  void listenForCurrencyEvent(const qf::Function& cFunction);
  void showCurrencyOffer();
  void shareImage(const std::shared_ptr<qf::BitmapData>& imageData, const std::string& title,
                  const std::string& message);
  void shareText(const std::string& title, const std::string& message);
  // `time` in seconds from now.
  void scheduleLocalNotification(double time, const std::string& title, const std::string& message);
  void logEvent(const std::string& event, const qf::Value& params);
  // The more-games page on the maker's alternate base address.
  void showMorePocketChangeGames();
  // Accepted and without effect.
  void initChartBoost(const std::string& appId, const std::string& appSignature);
  void chartBoostShowMoreApps();
  void initPocketChange(const std::string& id);
  void showRewardScreen();
  void showShopScreen();

private:
  // The splash, then the module.
  void showSplash();
  void onSplashLoaded();
  void endSplash();
  void removeSplash();
  void loadModule();
  void placeModule(qf::DisplayObject& loader);
  void onModuleLoaded(const std::shared_ptr<LocalLoader>& loader);
  void onModuleLoadFailed(const qf::Event& e);
  void onUncaughtError(const qf::Event& e);
  // The module cannot be used: it is shut down and the controller told.
  void giveUpOnGame();
  void writeApiStatics(qf::Reflective& apiClass);
  void writeDisplayFlags(qf::Reflective& apiClass);

  void showInGameAd(int x, int y);
  bool inDesktopContext() const;
  // The desktop stands in for ad, leaderboard, score and achievement
  // services: the text goes into "testingMessage" and the overlay "message" shows it.
  void showTestingMessage(const std::string& text);
  const std::vector<std::string>& currentPackageList();

  qf::Stage& stage_;
  std::shared_ptr<AppContext> context_;
  AppController& controller_;
  // What the game calls by name; it outlives this object in the module's statics.
  std::shared_ptr<HostFacade> facade_;

  std::optional<std::string> gameURL_;
  std::shared_ptr<LocalLoader> gameLoader_;
  std::shared_ptr<ApiProxy> apiProxy_;
  bool gameReadyReceived_ = false;
  // From the start of the module's load to the end of its handshake.
  bool moduleStarting_ = false;

  bool showingSplash_ = false;
  std::shared_ptr<qf::Loader> splashLoader_;
  std::shared_ptr<qf::Shape> splashBackground_;

  std::int64_t lastAdShown_ = -50000;

  std::optional<std::vector<std::string>> installedPackages_;
  std::vector<std::string> internalPackageIds_{"empty"};
  bool usingInternalPackages_ = false;
};

} // namespace host
