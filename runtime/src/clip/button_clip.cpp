#include "button_clip.hpp"

#include "qf/input_events.hpp"

#include <algorithm>

namespace qf::clip {

ButtonClip::ButtonClip(std::shared_ptr<const Timeline> timeline) : MovieClip(std::move(timeline)) {
  buttonMode = true;
  // The button is the target, not the pieces of its art.
  mouseChildren = false;
  stop();
  show("_up");
  // The listeners live inside this object, so `this` outlives them.
  on(MouseEvent::ROLL_OVER, [this](Event&) { show("_over"); });
  on(MouseEvent::ROLL_OUT, [this](Event&) { show("_up"); });
  on(MouseEvent::MOUSE_DOWN, [this](Event&) { show("_down"); });
  on(MouseEvent::MOUSE_UP, [this](Event&) { show("_over"); });
}

void ButtonClip::show(const char* label) {
  // A state the artist left out keeps the current look.
  auto& labels = currentLabels();
  if (std::any_of(labels.begin(), labels.end(), [&](const FrameLabel& l) { return l.name == label; }))
    gotoAndStop(std::string(label));
}

} // namespace qf::clip
