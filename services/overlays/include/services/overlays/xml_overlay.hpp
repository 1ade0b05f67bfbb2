#pragma once
// One promotion overlay: its asset bundle (named after it) with its
// pictures and its description "<name>.xml", placed on the design area,
// shown with its start menu at the locations it lists and hidden at the
// others, at its depth among the stage's children.
#include "services/overlays/overlay_host.hpp"

#include "qf/display.hpp"

#include <memory>
#include <string>

namespace services {
namespace overlay {
class OverlayDescription;
}
class ActionManager;
class AssetLibrary;
class MenuScreenManager;
class HostPort;
class SettingsView;

class XMLOverlay : public std::enable_shared_from_this<XMLOverlay> {
public:
  // Starts loading the bundle "<name>.qfm" into `assets` at once; it stands
  // on the stage of `port` and is scaled as the settings say (both outlive
  // the overlay), and its menus dispatch to `actions`.
  static std::shared_ptr<XMLOverlay> create(const std::string& overlayName, std::shared_ptr<const OverlayHost> host,
                                            HostPort& port, const SettingsView& settings,
                                            std::shared_ptr<ActionManager> actions,
                                            std::shared_ptr<AssetLibrary> assets);
  ~XMLOverlay();

  const std::string overlayName;
  // Set by the manager's close action.
  bool closedByUser = false;

  // The setting entry's alignments; "useDefault" defers to the description.
  void setAlign(const std::string& xAlign, const std::string& yAlign);
  // Shows or hides the overlay for a location; before the bundle has
  // loaded, only the latest location is kept, and applied when it has.
  void checkOverlay(const std::string& location);
  void setMenuLocationAndDisplay();
  void showMenu(const std::string& menuId);
  // Takes the overlay off the stage; nothing else changes.
  void close();

  bool loaded() const { return loaded_; }
  // Still loading, or loaded, shown at `location` and not closed for good.
  bool mayShowAt(const std::string& location) const;
  bool failed() const { return failed_; }
  // The container the overlay stands in on the stage (at the origin).
  const std::shared_ptr<qf::Sprite>& displayRoot() const { return root_; }
  // The overlay's box; null until the bundle has loaded.
  const std::shared_ptr<MenuScreenManager>& menuManager() const { return menus_; }
  const std::string& location() const { return location_; }

private:
  XMLOverlay(std::string overlayName, std::shared_ptr<const OverlayHost> host, HostPort& port,
             const SettingsView& settings, std::shared_ptr<ActionManager> actions,
             std::shared_ptr<AssetLibrary> assets);
  void assetsReady();
  void loadFailed(const std::string& why);
  void drawBackground();

  std::shared_ptr<const OverlayHost> host_;
  HostPort& port_;
  const SettingsView& settings_;
  std::shared_ptr<ActionManager> actions_;
  std::shared_ptr<AssetLibrary> assets_;
  std::shared_ptr<qf::Sprite> root_;
  std::shared_ptr<qf::Shape> background_;
  std::shared_ptr<MenuScreenManager> menus_;
  std::shared_ptr<const overlay::OverlayDescription> description_;
  std::string alignX_ = "useDefault", alignY_ = "useDefault";
  bool failed_ = false, loaded_ = false, checkPending_ = false;
  std::string location_ = "notSetYet";
};

} // namespace services
