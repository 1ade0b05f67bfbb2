#pragma once
// The game's only channel to the host. A game module calls
// QFGameAPI::create(stage, gameId) in its start-up code, listens for
// QFGameEvent types on the returned instance, calls QFGameAPI::gameReady(),
// and from CONTAINER_READY on sends messages and calls host operations by
// name through the class-wide facade. Its entry point registers the class
// for the host with registerApiClass(exports.classes).
//
// Class-wide state lives once per loaded module; the instance exists from
// create to the host's __dispose.
#include "qfgameapi/CoinsAPI.hpp"
#include "qfgameapi/ConfigAPI.hpp"
#include "qfgameapi/GamedataAPI.hpp"
#include "qfgameapi/InsightsAPI.hpp"
#include "qfgameapi/QFGameEvent.hpp"
#include "qfgameapi/edition.hpp"

#include "qf/events.hpp"
#include "qf/reflect.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qf {
class Stage;
}

namespace QF_HOSTAPI_NS {

class QFGameAPI;

// What the API raises to the game (and, from the handshake entry points, to the host).
class QFGameAPIError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The instance that create makes (its dynamic type is QFGameAPI). Its
// operations are the instance forms; QFGameAPI adds the class-wide facade,
// whose operations of the same names forward to the current instance.
class QFGameAPIInstance : public qf::EventDispatcher, public std::enable_shared_from_this<QFGameAPIInstance> {
public:
#if defined(QF_HOSTAPI_EDITION_EARLY)
  static constexpr const char* VERSION = "0.1.3";
#else
  static constexpr const char* VERSION = "0.2";
#endif
  static constexpr const char* STAT_TYPE_MIN = "min";
  static constexpr const char* STAT_TYPE_MAX = "max";
  static constexpr const char* STAT_TYPE_REPLACE = "replace";
#if QF_HOSTAPI_V2
  static constexpr const char* GAMESTATE_MAIN_MENU = "main_menu";
  static constexpr const char* GAMESTATE_LEVEL_SELECT = "level_select";
  static constexpr const char* GAMESTATE_PLAYING = "playing";
  static constexpr const char* GAMESTATE_LEVEL_END = "level_end";
  static constexpr const char* GAMESTATE_GAME_END = "game_end";
#endif

  ~QFGameAPIInstance() override;

  // Kept for the game; the library does not use it.
  qf::Stage* stage() const { return stage_; }
  // Sent with every game message.
  const std::string& gameId() const { return gameId_; }

  // The game's half of the handshake; a second call does nothing.
  void gameReady();
  bool isContainerReady() const;

  // ---- game messages (raise the not-ready error before CONTAINER_READY) ----
  void log(const std::string& text);
  void setFrameRate(double frameRate);
  void setStageQuality(const std::string& quality);
  void changeProfile();
  void showLeaderboard(const std::string& leaderboardName);
  // Sends "openAppPurchasePage"; the class-wide form is QFGameAPI::openAppPurchasePage.
  void openAppPurchagePage(const std::string& packageId);
  // The in-game advert at (x, y) in the module's coordinates.
  void showAd(double x, double y);
  void removeAd();
  void showNextAd();
  void customCommand(const std::string& command);
  void showMoreGames();
  void requestPause();
  void requestResume();
  // The host quits the game before this returns: GAME_QUITTING listeners
  // have run and the instance is disposed.
  void requestQuit();
  // Checks the type even before the host is ready.
  void submitStat(const std::string& name, int value, bool showLeaderboard = true,
                  const std::string& type = STAT_TYPE_MAX);

  // ---- host operations by name (never raise; null or false without a host) ----
  bool isPackageInstalled(const std::string& packageId);
  bool usingGameServices();
  std::optional<std::string> getGameServicesName();
  void displayScoreboard(const std::string& scoreboardId);
  void hideScoreboard();
  void submitScore(const std::string& scoreboardId, double score, const std::string& extra);
  void grantAchievement(const std::string& achievementId);
  void showAchievements();
  bool hasAchievement(const std::string& achievementId);
  void initChartBoost(const std::string& appId, const std::string& appSignature);
  void chartBoostShowInterstitial(const std::string& location = "");
  void chartBoostShowMoreApps();
  // An interstitial at that location (host operation showAdvertisement).
  void show3rdPartyAd(const std::string& location = "", const std::string& extraData = "");
  // Only a text answer counts; anything else is null.
  std::optional<std::string> getFilePath(const std::string& filename);
#if QF_HOSTAPI_V2
  std::optional<std::string> getConfigVariable(const std::string& varName);
  // One of the GAMESTATE_... texts.
  void reportGameState(const std::string& gameState);
#endif
  void initPocketChange(const std::string& id);
  void showRewardScreen();
  void showShopScreen();
  void showMorePocketChangeGames();
  void showRewardsOverlay(const std::string& first, const std::string& second);
  void hideRewardsOverlay();

  // ---- listeners: every registration made here is removed at __dispose ----
  void addEventListener(const std::string& type, qf::EventListener listener, bool useCapture = false,
                        int priority = 0, bool weakReference = false);
  // Unregisters and forgets every record of that registration.
  void removeEventListener(const std::string& type, const qf::EventListener& listener, bool useCapture = false);
  // Unregisters from the dispatcher alone; the records stay.
  void removeSuperListener(const std::string& type, const qf::EventListener& listener, bool useCapture = false);
  // EventDispatcher::on, recorded like addEventListener.
  template <class F>
  qf::EventListener on(const std::string& type, F&& fn, bool useCapture = false, int priority = 0) {
    qf::EventListener listener(std::forward<F>(fn));
    addEventListener(type, listener, useCapture, priority);
    return listener;
  }

protected:
  QFGameAPIInstance(qf::Stage* stage, std::string gameId);
  // A listener may dispose the instance while it is being dispatched on.
  std::shared_ptr<const void> keepAlive() const override { return weak_from_this().lock(); }

private:
  friend class QFGameAPI;
  friend struct QFGameAPITestAccess;

  // One registration made through the API.
  struct ListenerContainer {
    std::string type;
    qf::EventListener listener;
    bool useCapture;
    QFGameAPIInstance* target;

    bool equals(const std::string& t, const qf::EventListener& l, bool capture) const {
      return type == t && listener == l && useCapture == capture;
    }
    // Removes the listener from its target, if the target still listens for the type.
    void dispose();
  };

  void send(const char* type, qf::List args = {}) const;
  // CONTAINER_READY, then "qfGameReady": the step into the ready state.
  void announceReady();
  // Removes every recorded listener, last added first.
  void dispose();

  qf::Stage* stage_;
  std::string gameId_;
  std::vector<ListenerContainer> activeListeners_;
};

class QFGameAPI final : public QFGameAPIInstance {
public:
  // ---- class-wide members; the host writes them by name during the handshake ----
  static std::optional<std::string>& platform;
  static std::string& playerName;
  // The host object: an Opaque holding a std::shared_ptr<qf::Reflective>.
  static qf::Value& wrapperAPI;
  // True: the device back key arrives as USER_PRESSED_BACK_BUTTON.
  static bool& gameHandlesBackButton;
#if QF_HOSTAPI_V2
  // Made anew (all false) by every create; flags written by the host before CONTAINER_READY.
  static std::shared_ptr<ConfigAPI>& config;
  static std::shared_ptr<InsightsAPI>& insights;
#endif
  static std::shared_ptr<CoinsAPI>& coins;
  // Made anew by every create; null before the first.
  static std::shared_ptr<GamedataAPI>& gamedata;

  // Raises unless called from create.
  QFGameAPI(qf::Stage* stage, std::string gameId);

  static std::shared_ptr<QFGameAPI> create(qf::Stage* stage, const std::string& gameId);
  // Raises "QFGameAPI Not initialized; ..." before create and after __dispose,
  // and so does every facade operation below.
  static std::shared_ptr<QFGameAPI> getInstance();

  // ---- the class-wide facade: the instance operations of the same names ----
  static void gameReady() { getInstance()->QFGameAPIInstance::gameReady(); }
  static void log(const std::string& text) { getInstance()->QFGameAPIInstance::log(text); }
  static void setFrameRate(double frameRate) { getInstance()->QFGameAPIInstance::setFrameRate(frameRate); }
  static void setStageQuality(const std::string& quality) {
    getInstance()->QFGameAPIInstance::setStageQuality(quality);
  }
  static void changeProfile() { getInstance()->QFGameAPIInstance::changeProfile(); }
#if QF_HOSTAPI_CLASSWIDE_LEADERBOARD
  static void showLeaderboard(const std::string& leaderboardName) {
    getInstance()->QFGameAPIInstance::showLeaderboard(leaderboardName);
  }
#endif
  static void openAppPurchasePage(const std::string& packageId) { getInstance()->openAppPurchagePage(packageId); }
  static void showAd(double x, double y) { getInstance()->QFGameAPIInstance::showAd(x, y); }
  static void removeAd() { getInstance()->QFGameAPIInstance::removeAd(); }
  static void showNextAd() { getInstance()->QFGameAPIInstance::showNextAd(); }
  static void customCommand(const std::string& command) { getInstance()->QFGameAPIInstance::customCommand(command); }
  static void showMoreGames() { getInstance()->QFGameAPIInstance::showMoreGames(); }
  static void requestPause() { getInstance()->QFGameAPIInstance::requestPause(); }
  static void requestResume() { getInstance()->QFGameAPIInstance::requestResume(); }
  static void requestQuit() { getInstance()->QFGameAPIInstance::requestQuit(); }
  // Also writes the debug line "[QFGameAPI] Checking if package is installed: <id>".
  static bool isPackageInstalled(const std::string& packageId);
  static bool usingGameServices() { return getInstance()->QFGameAPIInstance::usingGameServices(); }
  static std::optional<std::string> getGameServicesName() {
    return getInstance()->QFGameAPIInstance::getGameServicesName();
  }
  static void displayScoreboard(const std::string& scoreboardId) {
    getInstance()->QFGameAPIInstance::displayScoreboard(scoreboardId);
  }
  static void hideScoreboard() { getInstance()->QFGameAPIInstance::hideScoreboard(); }
  static void submitScore(const std::string& scoreboardId, double score, const std::string& extra) {
    getInstance()->QFGameAPIInstance::submitScore(scoreboardId, score, extra);
  }
  static void grantAchievement(const std::string& achievementId) {
    getInstance()->QFGameAPIInstance::grantAchievement(achievementId);
  }
  static void showAchievements() { getInstance()->QFGameAPIInstance::showAchievements(); }
  static bool hasAchievement(const std::string& achievementId) {
    return getInstance()->QFGameAPIInstance::hasAchievement(achievementId);
  }
  static void initChartBoost(const std::string& appId, const std::string& appSignature) {
    getInstance()->QFGameAPIInstance::initChartBoost(appId, appSignature);
  }
  static void chartBoostShowInterstitial(const std::string& location = "") {
    getInstance()->QFGameAPIInstance::chartBoostShowInterstitial(location);
  }
  static void chartBoostShowMoreApps() { getInstance()->QFGameAPIInstance::chartBoostShowMoreApps(); }
  static void show3rdPartyAd(const std::string& location = "", const std::string& extraData = "") {
    getInstance()->QFGameAPIInstance::show3rdPartyAd(location, extraData);
  }
  static std::optional<std::string> getFilePath(const std::string& filename) {
    return getInstance()->QFGameAPIInstance::getFilePath(filename);
  }
#if QF_HOSTAPI_V2
  static std::optional<std::string> getConfigVariable(const std::string& varName) {
    return getInstance()->QFGameAPIInstance::getConfigVariable(varName);
  }
  static void reportGameState(const std::string& gameState) {
    getInstance()->QFGameAPIInstance::reportGameState(gameState);
  }
#endif
  static void initPocketChange(const std::string& id) { getInstance()->QFGameAPIInstance::initPocketChange(id); }
  static void showRewardScreen() { getInstance()->QFGameAPIInstance::showRewardScreen(); }
  static void showShopScreen() { getInstance()->QFGameAPIInstance::showShopScreen(); }
  static void showMorePocketChangeGames() { getInstance()->QFGameAPIInstance::showMorePocketChangeGames(); }
  static void showRewardsOverlay(const std::string& first, const std::string& second) {
    getInstance()->QFGameAPIInstance::showRewardsOverlay(first, second);
  }
  static void hideRewardsOverlay() { getInstance()->QFGameAPIInstance::hideRewardsOverlay(); }
  static void addEventListener(const std::string& type, qf::EventListener listener, bool useCapture = false,
                               int priority = 0, bool weakReference = false) {
    getInstance()->QFGameAPIInstance::addEventListener(type, std::move(listener), useCapture, priority, weakReference);
  }

private:
  friend class ApiClass;
  // The host's entry points, reached by name: "__containerReady",
  // "__onContainerMessage" and "__dispose".
  static void containerReady(const qf::Function& callback);
  static void onContainerMessage(const std::string& type, const qf::List& args);
  static void disposeClass();
};

// Registers the class for the host under "com.quillfern.qfgameapi.QFGameAPI";
// a game's entry point calls it with exports.classes.
void registerApiClass(qf::ClassRegistry& classes);

} // namespace QF_HOSTAPI_NS
