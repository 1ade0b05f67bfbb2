#pragma once
// Stands between the application's lifecycle and the hosted game: pause and
// resume, the back key, the more-games page, quitting.
#include "host/controllers/game_wrapper.hpp"
#include "host/controllers/host_log.hpp"
#include "host/controllers/packaged_game.hpp"
#include "host/core/host_run.hpp"

#include "qf/events.hpp"
#include "qf/timers.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qf {
class KeyboardEvent;
class Sprite;
class Stage;
} // namespace qf

namespace services {
class ServerAddresses;
}

namespace host {

class AppContext;
class MoreGamesShim;
class TestHarness;

// What the start-up hands the controller it makes.
struct ControllerNeeds {
  HostRun run;
  qf::Stage& stage;
  std::shared_ptr<AppContext> context;
  // The maker's servers, which outlive the controller.
  const services::ServerAddresses& servers;
  // qfhost ran with --console.
  bool consoleRequested = false;
  // The module a single-game build hosts.
  std::string gameModule = PackagedGame::defaultFile();
};

class AppController {
public:
  static constexpr std::int64_t RESUME_DELAY_MS = 250;

  explicit AppController(const ControllerNeeds& needs);
  virtual ~AppController();
  AppController(const AppController&) = delete;
  AppController& operator=(const AppController&) = delete;

  // Made with the controller, never replaced.
  std::unique_ptr<GameWrapper> gameWrapper;
  // Level 0 is information, any other level an error.
  HostLog log;

  virtual void start();
  // The device back key (Escape on a desktop); other keys are ignored.
  virtual void onMainKeyDown(qf::KeyboardEvent& ke);
  virtual void simulateBackButton();
  virtual void loadGame(const std::string& gameURL);
  virtual void pauseGame();
  virtual void quitGame();
  // `catName` opens the same page as any other; an empty `newBaseUrl` takes
  // the store context's more-games address.
  virtual void showMoreGames(const std::string& catName = "", const std::string& newBaseUrl = "");
  virtual void closeMoreGames();
  virtual void quitApp();
  virtual void notifyGame(const std::string& e);
  virtual void onDeactivate(qf::Event& e);
  virtual void onActivate(qf::Event& e);
  // The tap on the "Tap to resume" cover.
  virtual void activateGame();
  virtual void onGameQuit();
  // The type of every message from the game, after the wrapper handled it.
  virtual void onGameEvent(const std::string& e);
  // The game could not be used and the wrapper has shut it down.
  virtual void onGameUnusable();
  // The run ends in failure however it ends.
  virtual bool runFailed() const { return false; }

  bool isShowingMoreGames() const { return showingMoreGames; }
  // The desktop test console, made in testing store contexts only.
  const TestHarness* harness() const { return harness_.get(); }
  // The open more-games page, or null.
  const std::shared_ptr<MoreGamesShim>& moreGamesShim() const { return moreGamesShim_; }

protected:
  // Where the back key stands after the steps every controller takes first.
  enum class BackKey {
    Done,         // not the back key, or taken: by the more-games page or by the game
    NoGame,       // no game answers yet (still on its splash or loading)
    GameDeclines, // the game says it does not handle the back key
  };
  // Closes the more-games page, or hands the back key to a game that
  // handles it, taking the key either way.
  BackKey offerBackKey(qf::KeyboardEvent& ke);
  // Stops the event here and its default behaviour with it.
  static void consume(qf::Event& e);

  void debug(const std::string& text) const { run.debug(text); }

  HostRun run;
  qf::Stage& stage;
  std::shared_ptr<AppContext> context;
  bool showingMoreGames = false;
  std::shared_ptr<MoreGamesShim> moreGamesShim_;
  std::unique_ptr<TestHarness> harness_;

private:
  void createTestConsole(bool consoleRequested);
  bool coverWanted() const;
  void showResumeCover();
  void resumeGame();

  bool isStageActive_ = true;
  // The game heard "qfwGamePausing" from the lifecycle and has not heard
  // "qfwGameResumed" since: the two notices alternate strictly.
  bool gamePausedByLifecycle_ = false;
  qf::TimerId pendingResume_ = 0;
  std::shared_ptr<qf::Sprite> resumeOverlaySprite_;
  // Activation and deactivation reach every dispatcher that listens, so the
  // controller keeps its own; the key listener sits on the stage.
  qf::EventDispatcher lifecycle_;
  qf::EventListener keyListener_;
};

// Hosts the one packaged game module, "game"; quitting it ends the application.
class SingleAppController : public AppController {
public:
  explicit SingleAppController(const ControllerNeeds& needs) : AppController(needs), gameModule_(needs.gameModule) {}
  ~SingleAppController() override;
  void start() override;
  void onGameQuit() override;
  // Without its one game the build has nothing to offer but a way out.
  void onGameUnusable() override;
  bool runFailed() const override { return errorPanel_ != nullptr; }

private:
  std::string gameModule_;
  std::shared_ptr<qf::Sprite> errorPanel_;
};

} // namespace host
