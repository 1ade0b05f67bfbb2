/*
 * Works out an overlay's box position, start menu and visibility from its parsed description and
 * the values passed in, without touching the stage. Stored variables are reached through
 * StoredValueLookup, which the caller supplies. An absent attribute reads as empty text in
 * pugixml, so it takes the same branch as an empty one unless the code tests for its presence.
 */
#include "overlay_rules.hpp"

#include "overlay_values.hpp"

namespace services::overlay {
namespace {

// In an area of 1024, a box of 300 goes to 362 when centred and to 724 at the end. A box larger
// than the area gets a negative position there.
double aligned(std::string_view align, std::string_view centre, std::string_view end, double area, double box) {
  if (align == centre) return (area - box) / 2;
  if (align == end) return area - box;
  return 0;
}

std::string_view chosen(std::string_view entry, const pugi::xml_node& config, const char* attribute) {
  return entry == USE_DEFAULT ? std::string_view(config.attribute(attribute).value()) : entry;
}

} // namespace

DesignSize designSize(std::string_view orientation) {
  if (orientation == "landscape") return {1024, 600};
  return {600, 1024};
}

qf::Point boxPosition(const pugi::xml_node& config, std::string_view alignX, std::string_view alignY,
                      DesignSize design) {
  double width = number(config, "width", 0, 0, MAX_ITEM_SIZE);
  double height = number(config, "height", 0, 0, MAX_ITEM_SIZE);
  return {aligned(chosen(alignX, config, "alignX"), "center", "right", design.width, width),
          aligned(chosen(alignY, config, "alignY"), "center", "bottom", design.height, height)};
}

bool visibleAt(const pugi::xml_node& config, std::string_view location) {
  // An absent visibleOn still splits into one empty piece, so it matches an empty location and no
  // other.
  for (const std::string& entry : split(config.attribute("visibleOn").value(), ','))
    if (entry == location) return true;
  return false;
}

// Just the exact text "false" keeps the overlay up; an absent attribute or "False" hides it.
bool hidesElsewhere(const pugi::xml_node& config) { return std::string_view(config.attribute("autoHide").value()) != "false"; }

std::string startMenu(const pugi::xml_node& config, std::string_view location, const StoredValueLookup& store) {
  pugi::xml_attribute byDefault = config.attribute("defaultMenu");
  // Presence decides here, so defaultMenu="" gives an empty menu name and not "root".
  std::string menu = byDefault ? byDefault.value() : "root";
  // An attribute named like the location; an empty location names none.
  if (!location.empty())
    if (pugi::xml_attribute atLocation = config.attribute(std::string(location).c_str())) menu = atLocation.value();
  pugi::xml_node initial = config.child("initialMenu");
  if (initial && std::string_view(initial.attribute("type").value()) == "determinedByVariable") {
    std::string name = store.substitute(initial.attribute("varName").value());
    // A missing value differs from "true" as well, and so selects ifFalse.
    bool isTrue = store.storedText(name) == std::optional<std::string>("true");
    menu = initial.attribute(isTrue ? "ifTrue" : "ifFalse").value();
  }
  return menu;
}

bool staysClosed(std::string_view overlayName, bool closedByUser) {
  return closedByUser && (overlayName == "notifyDynamic" || overlayName == "notifyHiddenObject");
}

} // namespace services::overlay
