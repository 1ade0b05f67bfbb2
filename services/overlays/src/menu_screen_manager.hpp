#pragma once
// The menus of one overlay, one shown at a time; the overlay's box. Made
// through create(), which registers the overlay's menu switch on `actions`:
// the action "showMenu" followed by the overlay's name. Pictures come from `assets`.
#include "menu_screen.hpp"

namespace services {

class MenuScreenManager : public qf::Sprite {
public:
  static std::shared_ptr<MenuScreenManager> create(std::shared_ptr<const overlay::OverlayDescription> description,
                                                   const std::string& overlayName,
                                                   std::shared_ptr<const OverlayHost> host,
                                                   std::shared_ptr<ActionManager> actions,
                                                   std::shared_ptr<const AssetLibrary> assets);
  explicit MenuScreenManager(std::shared_ptr<const MenuContext> context);
  const char* className() const override { return "MenuScreenManager"; }

  // Replaces the shown menu by the menu of that id (an empty screen when
  // no menu bears it).
  void renderMenu(const std::string& id);
  // Null before the first render.
  const std::shared_ptr<MenuScreen>& current() const { return current_; }

private:
  std::shared_ptr<const MenuContext> context_;
  std::shared_ptr<MenuScreen> current_;
};

} // namespace services
