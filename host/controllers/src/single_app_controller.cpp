#include "host/app_controller.hpp"

#include "host/packaged_game.hpp"

namespace host {

void SingleAppController::start() { loadGame(PackagedGame::file()); }

void SingleAppController::onGameQuit() {
  quitGame();
  quitApp();
}

} // namespace host
