/*
 * Adds pointer behaviour to a drawn item: hovering switches its shadows, and a release sends its
 * action pieces in order to the overlay's action bus.
 */
#include "custom_button.hpp"

#include "overlay_values.hpp"
#include "services/actions/action_manager.hpp"

#include "qf/input_events.hpp"

namespace services {
namespace {

void leaveTabOrder(qf::DisplayObject& object) {
  if (auto* interactive = dynamic_cast<qf::InteractiveObject*>(&object)) interactive->tabEnabled = false;
  if (auto* container = dynamic_cast<qf::DisplayObjectContainer*>(&object))
    for (const qf::DisplayObject::Ptr& child : container->children()) leaveTabOrder(*child);
}

} // namespace

void CustomButton::create() {
  MenuItemBase::create();
  buttonMode = true;
  useHandCursor = true;
  // Comes after the base has drawn the item, so that the text field or picture is already a child
  // and is reached too.
  leaveTabOrder(*this);
  on(qf::MouseEvent::MOUSE_OVER, [this](qf::Event&) {
    hovered_ = true;
    applyFilters(true);
  });
  on(qf::MouseEvent::MOUSE_OUT, [this](qf::Event&) {
    hovered_ = false;
    recolourText();
    applyFilters(false);
  });
  // No press is asked for first: a release over the button is enough.
  on(qf::MouseEvent::MOUSE_UP, [this](qf::Event& event) { released(event); });
}

std::vector<std::string> CustomButton::preparedActions(const std::string& action, const std::string& parentMenuName,
                                                       const OverlayHost& host) {
  // Split before the placeholders are replaced, so a ";" inside a value starts no new piece. For
  // the overlay promo, "showMenu" becomes "showMenupromo", the name MenuScreenManager registers.
  std::vector<std::string> pieces = overlay::split(action, ';');
  for (std::string& piece : pieces) {
    piece = host.substitute(piece);
    if (std::size_t at = piece.find("showMenu"); at != std::string::npos)
      piece.insert(at + std::string_view("showMenu").size(), parentMenuName);
  }
  return pieces;
}

void CustomButton::released(qf::Event& event) {
  // Without an action, the word "undefined" is dispatched like any other piece.
  std::string action = overlay::text(item_, "action").value_or("undefined");
  // A piece may replace the menu that holds this button: what the rest
  // needs is taken before the first one runs.
  std::shared_ptr<const MenuContext> context = context_;
  for (const std::string& piece : preparedActions(action, context->overlayName, *context->host))
    context->actions->doAction(piece);
  event.stopPropagation();
}

} // namespace services
