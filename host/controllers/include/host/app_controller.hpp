#pragma once
// Stands between the application's lifecycle and the hosted game: pause and
// resume, the back key, the more-games page, quitting.
#include "host/game_wrapper.hpp"

#include "qf/geometry.hpp"

#include <functional>
#include <memory>
#include <string>

namespace qf {
class Event;
class KeyboardEvent;
class Stage;
} // namespace qf

namespace host {

class AppContext;

class AppController {
public:
  AppController(qf::Stage& stage, qf::Rect screenRect, std::shared_ptr<AppContext> context);
  virtual ~AppController();
  AppController(const AppController&) = delete;
  AppController& operator=(const AppController&) = delete;

  // Made with the controller, never replaced.
  std::unique_ptr<GameWrapper> gameWrapper;
  std::function<void(const std::string& text, int level)> log;

  virtual void start();
  virtual void onMainKeyDown(qf::KeyboardEvent& ke);
  virtual void simulateBackButton();
  virtual void loadGame(const std::string& gameURL);
  virtual void pauseGame();
  virtual void quitGame();
  virtual void showMoreGames(const std::string& catName = "", const std::string& newBaseUrl = "");
  virtual void closeMoreGames();
  virtual void quitApp();
  virtual void notifyGame(const std::string& e);
  virtual void onDeactivate(qf::Event& e);
  virtual void onActivate(qf::Event& e);
  virtual void activateGame();
  virtual void onGameQuit();
  // The type of every message from the game, after the wrapper handled it.
  virtual void onGameEvent(const std::string& e);

protected:
  qf::Stage& stage;
  qf::Rect screenRect;
  std::shared_ptr<AppContext> context;
  bool isStageActive = true;
  bool showingMoreGames = false;
};

// Hosts the one packaged game module, "game".
class SingleAppController : public AppController {
public:
  using AppController::AppController;
  void start() override;
  void onGameQuit() override;
};

// Hosts the game picker and the games started from it.
class MultiAppController : public AppController {
public:
  using AppController::AppController;
  void start() override;
};

} // namespace host
