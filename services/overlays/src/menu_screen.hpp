#pragma once
// One rendered menu of an overlay: its items in document order, later ones
// drawn over earlier ones, and its enter actions run once they all exist.
#include "menu_item.hpp"

#include <vector>

namespace services {

class MenuScreen : public qf::Sprite {
public:
  // `menu` empty: the id matched no menu, and the screen stays empty.
  MenuScreen(pugi::xml_node menu, std::shared_ptr<const MenuContext> context);
  const char* className() const override { return "MenuScreen"; }
  void renderMenu();
  void dispose();

  const std::string& parentMenuName() const { return context_->overlayName; }
  const std::vector<std::shared_ptr<MenuItem>>& items() const { return items_; }

private:
  pugi::xml_node menu_;
  std::shared_ptr<const MenuContext> context_;
  std::vector<std::shared_ptr<MenuItem>> items_;
};

} // namespace services
