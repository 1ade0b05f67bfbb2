#pragma once
// The test console's buttons: a green, raised label that runs one command
// when tapped, and the row they stand in.
#include "host/controllers/commands.hpp"

#include "qf/display.hpp"
#include "qf/geometry.hpp"

#include <memory>
#include <vector>

namespace host {

class SimpleButton : public qf::Sprite {
public:
  explicit SimpleButton(std::shared_ptr<ICommand> cmd);
  const char* className() const override { return "SimpleButton"; }
  const std::shared_ptr<ICommand>& command() const { return cmd_; }

private:
  std::shared_ptr<ICommand> cmd_;
};

// One row, left to right, a gap before each button; no wrapping.
class ButtonLayout {
public:
  ButtonLayout(qf::Rect rect, double padding) : rect_(rect), padding_(padding) {}
  // The number of buttons now held.
  std::size_t addButton(std::shared_ptr<SimpleButton> btn);
  void attach(qf::DisplayObjectContainer& parent);
  void layout();
  const std::vector<std::shared_ptr<SimpleButton>>& buttons() const { return buttons_; }

private:
  qf::Rect rect_;
  double padding_;
  std::vector<std::shared_ptr<SimpleButton>> buttons_;
};

} // namespace host
