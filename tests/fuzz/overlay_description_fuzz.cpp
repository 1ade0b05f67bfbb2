// Overlay descriptions, which may arrive with a downloaded bundle: read,
// placed, every menu built with its items, hovered, tapped and drawn.
#include "menu_screen_manager.hpp"
#include "overlay_rules.hpp"
#include "overlay_values.hpp"
#include "services/actions/action_manager.hpp"

#include "qf/bitmap.hpp"
#include "qf/stage.hpp"

#include <cstdint>
#include <string>

namespace {

// Stands in for the stored values so that conditions can be evaluated without a store: text comes
// back unchanged, and a lookup of any key finds "true".
class NoStore : public services::overlay::StoredValueLookup {
public:
  std::string substitute(const std::string& text) const override { return text; }
  std::optional<std::string> storedText(const std::string&) const override { return "true"; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The stage is shared by all inputs, so the manager added below has to be taken off again before
  // the function returns.
  static qf::Stage stage(1024, 600);
  static const auto host = std::make_shared<const services::OverlayHost>();
  std::string why;
  auto description = services::overlay::OverlayDescription::read(
      std::string_view(reinterpret_cast<const char*>(data), size), &why);
  if (!description) return 0;
  // A pugixml node is a handle into its document, so the description must stay alive while config
  // is used.
  pugi::xml_node config = description->config();
  services::overlay::boxPosition(config, "useDefault", "useDefault", {1024, 600});
  services::overlay::visibleAt(config, "main_menu");
  std::string start = services::overlay::startMenu(config, "main_menu", NoStore());
  services::overlay::layerIndex(services::overlay::text(config, "layerPosition"), 3);

  auto manager = services::MenuScreenManager::create(description, "fuzzed", host,
                                                     std::make_shared<services::ActionManager>(),
                                                     std::make_shared<services::AssetLibrary>());
  stage.addChild(manager);
  manager->renderMenu(start);
  int menus = 0;
  for (pugi::xml_node menu : description->root().children("menu")) {
    // Bounds the time spent on one input: the first eight menus are rendered and the ninth ends
    // the loop.
    if (++menus > 8) break;
    manager->renderMenu(menu.attribute("id").value());
    // Three points spread over the 1024 by 600 stage get a full move, press and release, so items
    // that happen to lie there are hovered and tapped. A tap may change the menu before the next
    // point is tried.
    for (qf::Point p : {qf::Point{10, 10}, qf::Point{300, 60}, qf::Point{700, 300}}) {
      stage.pointerMove(p);
      stage.pointerPress(p);
      stage.pointerRelease(p);
    }
    stage.snapshot();
  }
  // Without this, the menus of earlier inputs would stay on the stage and receive the pointer
  // events of later ones.
  stage.removeChildren();
  return 0;
}
