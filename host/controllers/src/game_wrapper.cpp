// The game wrapper's life and its channel to the hosted game: host messages,
// the platform, and the unload.
#include "host/game_wrapper.hpp"

#include "host_facade.hpp"

#include "host/app_context.hpp"
#include "host/qf_game_wrapper.hpp"

#include "qf/graphics.hpp"
#include "qf/loader.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"

#include <stdexcept>

namespace host {
namespace {

void removeFromParent(qf::DisplayObject& object) {
  if (qf::DisplayObjectContainer* parent = object.parent()) parent->removeChild(&object);
}

} // namespace

GameWrapper::GameWrapper(qf::Stage& stage, qf::Rect, std::shared_ptr<AppContext> context, AppController& controller)
    : log([](const std::string& text, int level) { level == 0 ? qf::log::info(text) : qf::log::error(text); }),
      stage_(stage), context_(std::move(context)), controller_(controller),
      facade_(std::make_shared<HostFacade>(*this)) {
  QFGameWrapper::debug("Game Wrapper Created.");
}

GameWrapper::~GameWrapper() {
  facade_->detach();
  qf::Loop::instance().timers().cancelOwner(this);
  // Whatever is still held goes with its code stopped; the stage may already
  // be gone at the end of a run, and then holds nothing.
  if (splashLoader_) removeSplash();
  if (gameLoader_) {
    gameLoader_->unloadAndStop();
    removeFromParent(*gameLoader_);
  }
}

void GameWrapper::notifyGame(const std::string& event) {
  if (std::shared_ptr<ApiProxy> proxy = apiProxy_) proxy->notifyGame(event);
}

void GameWrapper::sendPlatformToGame(std::shared_ptr<AppContext> context) {
  std::shared_ptr<ApiProxy> proxy = apiProxy_;
  if (!proxy) throw std::logic_error("apiProxy is null");
  context_ = std::move(context);
  std::string platform = context_->getPlatformName();
  log("Platform: " + platform, 0);
  proxy->apiClass()->set("platform", platform);
  proxy->notifyGame(CMD_SET_PLATFORM);
}

void GameWrapper::shutdownGame() {
  if (showingSplash_) {
    // A splash still loading or counting leads to no module load.
    qf::Loop::instance().timers().cancelOwner(this);
    removeSplash();
    showingSplash_ = false;
  }
  if (!gameLoader_) return;
  moduleStarting_ = false;
  QFGameWrapper::debug("shutting down game");
  // Everything is let go before the game hears of it, so a quit asked for
  // again from inside the game's own quitting finds nothing left to end.
  std::shared_ptr<LocalLoader> loader = std::move(gameLoader_);
  std::shared_ptr<ApiProxy> proxy = std::move(apiProxy_);
  gameURL_.reset();
  if (proxy) {
    proxy->notifyGame(CONTAINER_GAME_QUITTING);
    proxy->dispose();
  }
  // Stops the module's code now; it is unmapped on a later turn, once no
  // call of it is left on the stack (this may well run inside one).
  loader->unloadAndStop();
  loader->removeAllListeners();
  removeFromParent(*loader);
  // The framework probe belonged to that module.
  if (QFGameWrapper* host = QFGameWrapper::instance) {
    host->usesGpuFramework = false;
    host->gpuFrameworkClass = qf::Value();
  }
  QFGameWrapper::debug("events and variables cleared");
}

void GameWrapper::onDSOReady() {
  dsoReady = true;
  QFGameWrapper::debug("GameWrapper::onDSOReady");
}

void GameWrapper::onDSOFailed() {
  dsoReady = true;
  QFGameWrapper::debug("GameWrapper::onDSOFailed");
}

} // namespace host
