#include "host/controllers/stage_button_adapter.hpp"

#include "qf/input_events.hpp"

namespace host {

StageButtonAdapter::StageButtonAdapter(const std::shared_ptr<qf::DisplayObject>& button,
                                       std::shared_ptr<ICommand> command) {
  if (!button || !command || button->hasEventListener(qf::MouseEvent::CLICK)) return;
  button_ = button;
  command_ = std::move(command);
  // The listener, not the adapter, keeps the command: nobody holds adapters.
  qf::Domain::Scope hostCode(nullptr);
  button->on(qf::MouseEvent::CLICK, [cmd = command_](qf::Event& e) {
    cmd->execute();
    e.preventDefault();
    e.stopImmediatePropagation();
  });
}

} // namespace host
