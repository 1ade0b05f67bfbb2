#pragma once
// The holder of one `item` of a menu, placed at the item's x and y, with its
// drawn element inside: a MenuItemBase for "static", a CustomButton for
// "button", nothing (and no place) for any other type.
#include "menu_item_base.hpp"

namespace services {

class MenuItem : public qf::Sprite {
public:
  MenuItem(pugi::xml_node item, const std::shared_ptr<const MenuContext>& context);
  const char* className() const override { return "MenuItem"; }
  // Null for an item of another type.
  const std::shared_ptr<MenuItemBase>& myItem() const { return myItem_; }

private:
  std::shared_ptr<MenuItemBase> myItem_;
};

} // namespace services
