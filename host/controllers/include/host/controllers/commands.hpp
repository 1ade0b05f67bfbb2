#pragma once
// Labelled actions without arguments at the moment they run: whatever must
// trigger an action later (a page's close button, a picker button, a console
// button) is handed a command.
#include "qf/value.hpp"

#include <functional>
#include <string>

namespace host {

class ICommand {
public:
  virtual ~ICommand() = default;
  virtual std::string getLabel() = 0;
  virtual void execute() = 0;
};

// A function with a fixed argument list, given at construction.
class InlineCommand : public ICommand {
public:
  using Body = std::function<void(const qf::List& args)>;
  InlineCommand(std::string label, Body fnCallback, qf::List args = {});
  std::string getLabel() override { return label_; }
  // Calls the function with the same arguments on every run.
  void execute() override;

private:
  const std::string label_;
  const Body fnCallback_;
  const qf::List args_;
};

} // namespace host
