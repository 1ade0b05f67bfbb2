#include "host/controllers/app_controller.hpp"

#include "game_error_panel.hpp"

#include "qf/stage.hpp"

namespace host {

SingleAppController::~SingleAppController() {
  // At the end of a run the stage is gone before the controller.
  if (errorPanel_ && qf::Stage::current() == &stage && errorPanel_->parent() == &stage) stage.removeChild(errorPanel_.get());
}

void SingleAppController::start() { loadGame(gameModule_); }

void SingleAppController::onGameQuit() {
  quitGame();
  quitApp();
}

void SingleAppController::onGameUnusable() {
  if (!errorPanel_) errorPanel_ = makeGameErrorPanel(stage.stageWidth(), stage.stageHeight(), [this] { quitApp(); });
  stage.addChild(errorPanel_);
}

} // namespace host
