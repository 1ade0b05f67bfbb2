/*
 * Builds a menu's items from its XML node, then dispatches its enter actions; dispose takes the
 * items away again.
 */
#include "menu_screen.hpp"

#include "overlay_values.hpp"
#include "services/actions/action_manager.hpp"

namespace services {

MenuScreen::MenuScreen(pugi::xml_node menu, std::shared_ptr<const MenuContext> context)
    : menu_(menu), context_(std::move(context)) {}

void MenuScreen::renderMenu() {
  if (!menu_) return;
  for (pugi::xml_node item : menu_.children("item")) {
    // Items past the limit are dropped, but the enter actions still run. An item of unknown type
    // takes up a place too.
    if (items_.size() == overlay::MAX_ITEMS_PER_MENU) break;
    auto holder = qf::make<MenuItem>(item, context_);
    items_.push_back(holder);
    addChild(holder);
  }
  // Enter actions run as written: no placeholders, no menu-switch rewrite.
  for (pugi::xml_node enter : menu_.children("enterAction"))
    context_->actions->doAction(enter.attribute("action").value());
}

void MenuScreen::dispose() {
  // Each holder leaves the display list before its reference here is dropped.
  while (!items_.empty()) {
    removeChild(items_.back().get());
    items_.pop_back();
  }
}

} // namespace services
