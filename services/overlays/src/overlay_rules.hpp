#pragma once
// The decisions of an overlay that depend only on its description and the
// moment: where its box sits, which menu it starts with, whether it shows at
// a location, and which overlays a player's close keeps away for the run.
#include "qf/geometry.hpp"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace services::overlay {

// The design area of the host's orientation: 1024 by 600 in landscape, 600 by 1024 otherwise.
struct DesignSize {
  double width, height;
};
DesignSize designSize(std::string_view orientation);

// "useDefault" defers to the description's own alignment.
constexpr std::string_view USE_DEFAULT = "useDefault";

// The box's top left corner: "center" and "right" (or "bottom") against the
// design area, anything else at 0. `alignX` and `alignY` are the setting
// entry's; "useDefault" takes `alignX` and `alignY` of `config`.
qf::Point boxPosition(const pugi::xml_node& config, std::string_view alignX, std::string_view alignY,
                      DesignSize design);

// Whether `visibleOn` of `config` lists the location (exact, no trimming).
bool visibleAt(const pugi::xml_node& config, std::string_view location);
// Whether a location the overlay is not visible at takes it off the screen.
bool hidesElsewhere(const pugi::xml_node& config);

// The start menu at a location: `defaultMenu` (else "root"), an attribute
// of `config` named like the location over it, an `initialMenu` of type
// "determinedByVariable" over both: `ifTrue` when the stored value is
// exactly "true", else `ifFalse`. `storedValue` answers for the variable
// named by `varName` after game-config substitution (none: no such value,
// or no device store).
struct StoredValueLookup {
  virtual ~StoredValueLookup() = default;
  virtual std::string substitute(const std::string& text) const = 0;
  virtual std::optional<std::string> storedText(const std::string& name) const = 0;
};
std::string startMenu(const pugi::xml_node& config, std::string_view location, const StoredValueLookup& store);

// Once the player has closed them, these overlays stay closed for the run.
bool staysClosed(std::string_view overlayName, bool closedByUser);

} // namespace services::overlay
