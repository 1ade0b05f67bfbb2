#pragma once
// The drawn element of a "static" item: its text field, picture or
// rectangle, with its scale, drop shadows and opacity.
#include "overlay_description.hpp"
#include "services/actions/action_manager.hpp"
#include "services/overlays/asset_library.hpp"
#include "services/overlays/overlay_host.hpp"

#include "qf/display.hpp"

#include <pugixml.hpp>

#include <memory>
#include <string>

namespace qf {
class TextField;
}

namespace services {

// What every part of one overlay's menus shares: the description their
// elements belong to (kept alive with them), the overlay's name, the host,
// the action bus their buttons and enter actions dispatch to and the assets
// their pictures come from.
struct MenuContext {
  std::shared_ptr<const overlay::OverlayDescription> description;
  std::string overlayName;
  std::shared_ptr<const OverlayHost> host;
  std::shared_ptr<ActionManager> actions;
  std::shared_ptr<const AssetLibrary> assets;
};

class MenuItemBase : public qf::Sprite {
public:
  // Every overlay text draws in the host's label family.
  static constexpr const char* FONT_FAMILY = "Cooper Black";

  MenuItemBase(pugi::xml_node item, std::shared_ptr<const MenuContext> context);
  const char* className() const override { return "MenuItemBase"; }
  // Draws the element; called once, right after construction.
  virtual void create();

  // The text field of a "text" item; null for the other media.
  const std::shared_ptr<qf::TextField>& textField() const { return text_; }

protected:
  // Sets the drop shadows of the `filter` children; `hovered` takes the
  // values of their `rollover` children.
  void applyFilters(bool hovered);
  // The item's `color` on the whole text again.
  void recolourText();

  pugi::xml_node item_;
  std::shared_ptr<const MenuContext> context_;

private:
  void createText();
  void createBitmap();
  void createRect(bool filled);
  std::shared_ptr<qf::TextField> text_;
};

} // namespace services
