/*
 * Chooses the drawn element by the item's type, then sets place, visibility and pointer response
 * on the holder around it.
 */
#include "menu_item.hpp"

#include "custom_button.hpp"
#include "overlay_values.hpp"

namespace services {

MenuItem::MenuItem(pugi::xml_node item, const std::shared_ptr<const MenuContext>& context) {
  std::string_view type = item.attribute("type").value();
  if (type == "static") myItem_ = qf::make<MenuItemBase>(item, context);
  else if (type == "button") myItem_ = qf::make<CustomButton>(item, context);
  if (myItem_) {
    // Called after construction, so that the virtual call reaches CustomButton::create.
    myItem_->create();
    addChild(myItem_);
    x = overlay::number(item, "x", 0, -overlay::MAX_COORDINATE, overlay::MAX_COORDINATE);
    y = overlay::number(item, "y", 0, -overlay::MAX_COORDINATE, overlay::MAX_COORDINATE);
  }
  // A value other than exactly "true" hides the item; without one the default stays.
  if (auto visibleText = overlay::text(item, "visible")) visible = *visibleText == "true";
  if (auto itemName = overlay::text(item, "name")) name = *itemName;
  if (std::string_view(item.attribute("mouseEnabled").value()) == "false") {
    mouseEnabled = false;
    // The button is a child of this holder, so switching off the holder alone would leave it
    // clickable.
    mouseChildren = false;
  }
}

} // namespace services
