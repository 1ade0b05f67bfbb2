#pragma once
// The walk of the picker layout: its objects are found by name (a kind, a
// sub-kind and an argument, split at "_") and bound to the part of the
// picker that does what each asks.
#include "host/controllers/host_log.hpp"
#include "host/core/debug_sink.hpp"

#include <string>
#include <string_view>

namespace qf {
class DisplayObjectContainer;
}

namespace host {

class BannerSlot;
class MultiAppController;
class NewsFeed;
class PickerPages;
class PlayerNameField;
class PurchasePage;
struct HostServices;

// The picker's parts the walk binds the layout's objects to.
struct PickerParts {
  PickerPages& pages;
  BannerSlot& banner;
  NewsFeed& newsFeed;
  const PurchasePage& purchasePage;
  PlayerNameField& playerName;
  // The more-games pages, the quit, and the games the buttons start.
  MultiAppController& controller;
  // The overlays hear the states a page reports.
  const HostServices& services;
  const HostLog& log;
  DebugSink debug;
};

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
void walkPicker(const PickerParts& parts, qf::DisplayObjectContainer& container);

} // namespace host
