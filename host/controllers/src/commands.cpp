/*
 * Pairs a label with a callback and its stored arguments; executing an empty callback does
 * nothing.
 */
#include "host/controllers/commands.hpp"

namespace host {

InlineCommand::InlineCommand(std::string label, Body fnCallback, qf::List args)
    : label_(std::move(label)), fnCallback_(std::move(fnCallback)), args_(std::move(args)) {}

void InlineCommand::execute() {
  if (fnCallback_) fnCallback_(args_);
}

} // namespace host
