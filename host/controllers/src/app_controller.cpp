// Stand-in until the controllers are built: the single-game controller asks
// for its game, and nothing reacts to the lifecycle, keys or game messages.
#include "host/app_controller.hpp"

#include "qf/log.hpp"

namespace host {

AppController::AppController(qf::Stage& stageRef, qf::Rect rect, std::shared_ptr<AppContext> appContext)
    : log([](const std::string& text, int level) { level == 0 ? qf::log::info(text) : qf::log::error(text); }),
      stage(stageRef), screenRect(rect), context(std::move(appContext)) {
  gameWrapper = std::make_unique<GameWrapper>(stage, screenRect, context, *this);
}

AppController::~AppController() = default;

void AppController::start() {}
void AppController::onMainKeyDown(qf::KeyboardEvent&) {}
void AppController::simulateBackButton() {}
void AppController::loadGame(const std::string& gameURL) { gameWrapper->loadGame(gameURL); }
void AppController::pauseGame() {}
void AppController::quitGame() { gameWrapper->shutdownGame(); }
void AppController::showMoreGames(const std::string&, const std::string&) {}
void AppController::closeMoreGames() {}
void AppController::quitApp() {}
void AppController::notifyGame(const std::string& e) { gameWrapper->notifyGame(e); }
void AppController::onDeactivate(qf::Event&) {}
void AppController::onActivate(qf::Event&) {}
void AppController::activateGame() {}
void AppController::onGameQuit() { quitGame(); }
void AppController::onGameEvent(const std::string&) {}

void SingleAppController::start() { loadGame("game"); }

void SingleAppController::onGameQuit() {
  quitGame();
  quitApp();
}

void MultiAppController::start() { qf::log::info("absent: MultiAppController picker"); }

} // namespace host
