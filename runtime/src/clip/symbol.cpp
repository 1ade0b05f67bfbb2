// Objects built from a symbol: the plain ones a library makes, and the
// classes of modules registered under a symbol's name, whose bases these are.
#include "qf/symbol.hpp"

#include "qf/input_events.hpp"
#include "symbol_defs.hpp"
#include "timeline_state.hpp"

#include <algorithm>

namespace qf {

Symbol::Symbol() : timeline_(clip::emptyTimeline()) {}
Symbol::Symbol(std::string name) : name_(std::move(name)), timeline_(clip::emptyTimeline()) {}

MovieClip::MovieClip(const Symbol& symbol) : MovieClip(symbol.timeline()) {
  if (symbol.isButton()) clip::actAsButton(*this);
}

Sprite::Sprite(const Symbol& symbol) : Sprite() {
  const auto& placements = symbol.timeline()->placements;
  std::vector<const Placement*> first;
  for (auto& p : placements)
    if (p.covers(1)) first.push_back(&p);
  std::stable_sort(first.begin(), first.end(),
                   [](const Placement* a, const Placement* b) { return a->depth < b->depth; });
  for (const Placement* p : first)
    if (auto child = clip::instantiate(*p, 1)) addChild(child);
}

namespace clip {

Symbol SymbolAccess::fromLibrary(std::string name, std::shared_ptr<const Timeline> timeline, bool button) {
  Symbol s(std::move(name));
  if (timeline) s.timeline_ = std::move(timeline);
  s.inLibrary_ = true;
  s.button_ = button;
  return s;
}

void actAsButton(MovieClip& clip) {
  clip.buttonMode = true;
  // The button is the target, not the pieces of its art.
  clip.mouseChildren = false;
  clip.stop();
  // A state the artist left out keeps the current look.
  auto show = [&clip](const char* label) {
    auto& labels = clip.currentLabels();
    if (std::any_of(labels.begin(), labels.end(), [&](const FrameLabel& l) { return l.name == label; }))
      clip.gotoAndStop(std::string(label));
  };
  show("_up");
  // The listeners live inside the clip, so the clip outlives them.
  clip.on(MouseEvent::ROLL_OVER, [show](Event&) { show("_over"); });
  clip.on(MouseEvent::ROLL_OUT, [show](Event&) { show("_up"); });
  clip.on(MouseEvent::MOUSE_DOWN, [show](Event&) { show("_down"); });
  clip.on(MouseEvent::MOUSE_UP, [show](Event&) { show("_over"); });
}

} // namespace clip
} // namespace qf
