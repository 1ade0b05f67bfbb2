/*
 * Shows one menu of an overlay at a time and lets actions switch it. The menu switch and direct
 * calls both end in renderMenu, which clears the old screen, puts a new one in its place and only
 * then renders it.
 */
#include "menu_screen_manager.hpp"

#include "services/actions/action_manager.hpp"

#include "qf/log.hpp"

namespace services {

std::shared_ptr<MenuScreenManager> MenuScreenManager::create(
    std::shared_ptr<const overlay::OverlayDescription> description, const std::string& overlayName,
    std::shared_ptr<const OverlayHost> host, std::shared_ptr<ActionManager> actions,
    std::shared_ptr<const AssetLibrary> assets) {
  auto context = std::make_shared<const MenuContext>(
      MenuContext{std::move(description), overlayName, std::move(host), std::move(actions), std::move(assets)});
  auto manager = qf::make<MenuScreenManager>(context);
  // Weak, because the manager holds the bus through its context, and a strong reference in the
  // handler would close a circle.
  std::weak_ptr<MenuScreenManager> weak = manager;
  context->actions->registerAction("showMenu" + overlayName, [weak](const ActionManager::Arguments& arguments) {
    auto self = weak.lock();
    // The first argument is the menu id; without one the shown menu stays.
    if (self && !arguments.empty()) self->renderMenu(arguments.front());
  });
  return manager;
}

MenuScreenManager::MenuScreenManager(std::shared_ptr<const MenuContext> context) : context_(std::move(context)) {}

void MenuScreenManager::renderMenu(const std::string& id) {
  pugi::xml_node menu = context_->description->menu(id);
  qf::trace::write("overlay", "menu " + context_->overlayName + " " + id + (menu ? "" : " (none such)"));
  if (current_) {
    current_->dispose();
    removeChild(current_.get());
  }
  // Set before rendering, so that an enter action that switches menus finds this screen and clears
  // it.
  current_ = qf::make<MenuScreen>(menu, context_);
  addChildAt(current_, 0);
  // Held here: an enter action may render another menu in its place.
  std::shared_ptr<MenuScreen> screen = current_;
  screen->renderMenu();
}

} // namespace services
