// The game wrapper's life: its three parts, and the device store's answers.
#include "host/controllers/game_wrapper.hpp"

#include "qf/log.hpp"

namespace host {

// Members are built in the order the class declares them, whatever the order here, and some of
// these references name parts that may not exist yet. The parts' constructors may keep such
// references but must not use them.
GameWrapper::GameWrapper(const HostRun& run, qf::Stage& stage, std::shared_ptr<AppContext> context,
                         AppController& controller)
    : log([](const std::string& text, int level) { level == 0 ? qf::log::info(text) : qf::log::error(text); }),
      debug_(run.debug),
      facade_(std::make_shared<HostFacade>(HostFacade::Collaborators{run, session_, router_, controller, log})),
      session_({run, stage, std::move(context), *facade_, controller, log}),
      router_({run.services, *facade_, session_, signaller, log, run.debug}) {
  debug_("Game Wrapper Created.");
}

// Games can still hold the shared facade after this. Cutting it off in the body comes before any
// member is destroyed, so a late call finds no wrapper behind it.
GameWrapper::~GameWrapper() { facade_->detach(); }

void GameWrapper::onDSOReady() {
  dsoReady = true;
  debug_("GameWrapper::onDSOReady");
}

void GameWrapper::onDSOFailed() {
  dsoReady = true;
  debug_("GameWrapper::onDSOFailed");
}

} // namespace host
