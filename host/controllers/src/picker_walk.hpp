#pragma once
// The walk of the picker layout: its objects are found by name (a kind, a
// sub-kind and an argument, split at "_") and bound to what the controller
// does for each.
#include <string>
#include <string_view>

namespace qf {
class DisplayObjectContainer;
}

namespace host {

class MultiAppController;

struct PickerName {
  std::string kind, subKind, argument;
  // Later parts are ignored, so an argument cannot hold "_".
  static PickerName parse(std::string_view name);
};

// The module file a game button loads, or empty when the name is no flat
// module name (letters, digits and "-").
std::string gameModuleFile(const std::string& gameName);

// Walks `container`: its children in index order, the first one's children
// first (whole, when it is a container), and every visible page. Banners and
// news feeds are made only when `container` is visible; buttons are bound
// either way, each once.
void walkPicker(MultiAppController& controller, qf::DisplayObjectContainer& container);

} // namespace host
