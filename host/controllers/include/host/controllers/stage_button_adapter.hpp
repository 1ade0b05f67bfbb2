#pragma once
// Ties the tap of an artist-made display object to one command, so layouts
// drawn in an editor need no code of their own. An object is bound once:
// one that already listens for taps (an earlier adapter, or anything else)
// keeps what it has.
#include "host/controllers/commands.hpp"

#include "qf/display.hpp"

#include <memory>

namespace host {

class StageButtonAdapter {
public:
  // A tap on a bound object runs the command and goes no further: neither
  // the object's parents nor its other listeners see it.
  StageButtonAdapter(const std::shared_ptr<qf::DisplayObject>& button, std::shared_ptr<ICommand> command);

  // Both empty when the object was bound before.
  std::shared_ptr<qf::DisplayObject> button() const { return button_.lock(); }
  const std::shared_ptr<ICommand>& command() const { return command_; }

private:
  std::weak_ptr<qf::DisplayObject> button_;
  std::shared_ptr<ICommand> command_;
};

} // namespace host
