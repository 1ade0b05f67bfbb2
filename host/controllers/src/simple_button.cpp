/*
 * Draws a labelled button that runs a command on a click, and sets such buttons out in a row.
 * ButtonLayout gathers them with addButton(); attach() and layout() then each act on those added
 * so far, so both belong after the last addButton().
 */
#include "host/controllers/simple_button.hpp"

#include "qf/graphics.hpp"
#include "qf/input_events.hpp"
#include "qf/text.hpp"

namespace host {
namespace {

constexpr double PI = 3.14159265358979;

std::shared_ptr<qf::TextField> labelCopy(const std::string& text, std::uint32_t colour) {
  auto field = qf::make<qf::TextField>();
  field->selectable = false;
  field->mouseEnabled = false;
  field->autoSize = qf::AutoSize::Left;
  field->defaultTextFormat.font = "Arial";
  field->defaultTextFormat.size = 20;
  field->defaultTextFormat.color = colour;
  field->setText(text);
  return field;
}

} // namespace

SimpleButton::SimpleButton(std::shared_ptr<ICommand> cmd) : cmd_(std::move(cmd)) {
  name = "simpleButton";
  auto face = labelCopy(cmd_->getLabel(), 0xFFFFFF);
  auto shadow = labelCopy(cmd_->getLabel(), 0x2D2D2D);
  // The face is measured to size the background: a label of 100 by 20 gives 120 by 24 with the
  // text at (10, 2), a tenth to spare on each side.
  double w = face->width(), h = face->height();
  face->x = w / 10;
  face->y = h / 10;
  shadow->x = face->x - 2;
  shadow->y = face->y + 2;
  qf::Gradient greens;
  greens.stops = {{0x7ED957, 1, 0}, {0x2E8B2E, 1, 255}};
  greens.matrix = qf::Graphics::gradientBox(w * 1.2, h * 1.2, PI / 2);
  graphics().lineStyle(2, 0x1E5B1E);
  graphics().beginGradientFill(greens);
  graphics().drawRoundRect(0, 0, w * 1.2, h * 1.2, h * 0.4);
  graphics().endFill();
  // Added first so that the face is drawn over it.
  addChild(shadow);
  addChild(face);
  buttonMode = true;
  qf::Domain::Scope hostCode(nullptr);
  on(qf::MouseEvent::CLICK, [cmd = cmd_](qf::Event&) { cmd->execute(); });
}

// Returns the number of buttons so far, so the first call gives 1, not an index.
std::size_t ButtonLayout::addButton(std::shared_ptr<SimpleButton> btn) {
  buttons_.push_back(std::move(btn));
  return buttons_.size();
}

void ButtonLayout::attach(qf::DisplayObjectContainer& parent) {
  for (const auto& button : buttons_) parent.addChild(button);
}

// With x = 0, a padding of 4 and widths of 100 and 60 the buttons stand at 4 and 108. The row does
// not wrap at the rectangle's width.
void ButtonLayout::layout() {
  double x = rect_.x;
  for (const auto& button : buttons_) {
    x += padding_;
    button->x = x;
    button->y = rect_.y + padding_;
    x += button->width();
  }
}

} // namespace host
