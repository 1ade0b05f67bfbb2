// Stand-in until game loading is built: no module is ever hosted.
#include "host/game_wrapper.hpp"

#include "host/qf_game_wrapper.hpp"
#include "services/i_game_services_api.hpp"

#include "qf/log.hpp"

namespace host {

GameWrapper::GameWrapper(qf::Stage& stage, qf::Rect, std::shared_ptr<AppContext> context, AppController& controller)
    : log([](const std::string& text, int level) { level == 0 ? qf::log::info(text) : qf::log::error(text); }),
      stage_(stage), context_(std::move(context)), controller_(controller) {
  QFGameWrapper::debug("Game Wrapper Created.");
}

GameWrapper::~GameWrapper() = default;

void GameWrapper::loadGame(const std::string& gameURL) { qf::log::info("absent: GameWrapper loading " + gameURL); }
void GameWrapper::notifyGame(const std::string&) {}
void GameWrapper::sendPlatformToGame(std::shared_ptr<AppContext> context) { context_ = std::move(context); }
void GameWrapper::shutdownGame() {}

void GameWrapper::onDSOReady() {
  dsoReady = true;
  QFGameWrapper::debug("GameWrapper::onDSOReady");
}

void GameWrapper::onDSOFailed() {
  dsoReady = true;
  QFGameWrapper::debug("GameWrapper::onDSOFailed");
}

} // namespace host
