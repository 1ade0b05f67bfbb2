// The game wrapper's life: its three parts, and the device store's answers.
#include "host/controllers/game_wrapper.hpp"

#include "host/core/qf_game_wrapper.hpp"

#include "qf/log.hpp"

namespace host {

GameWrapper::GameWrapper(qf::Stage& stage, qf::Rect, std::shared_ptr<AppContext> context, AppController& controller,
                         HostServices& services)
    : log([](const std::string& text, int level) { level == 0 ? qf::log::info(text) : qf::log::error(text); }),
      controller_(controller), services_(services), facade_(std::make_shared<HostFacade>(*this, services)),
      session_(stage, std::move(context), *this), router_(*this) {
  QFGameWrapper::debug("Game Wrapper Created.");
}

GameWrapper::~GameWrapper() { facade_->detach(); }

void GameWrapper::onDSOReady() {
  dsoReady = true;
  QFGameWrapper::debug("GameWrapper::onDSOReady");
}

void GameWrapper::onDSOFailed() {
  dsoReady = true;
  QFGameWrapper::debug("GameWrapper::onDSOFailed");
}

} // namespace host
