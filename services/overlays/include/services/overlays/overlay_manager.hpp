#pragma once
// Owns every promotion overlay of the run, passes each location the host
// raises to all of them, and registers the overlays' general actions:
// "setVar", "openApp", "closeOverlay" (and "close"), "rewardedVideoSuccess"
// and "rewardedVideoFail". Until the quick launcher registers
// "showQuickLaunchSettings", a tap on the quick-launch overlay says the
// launcher's settings are not available on this device.
#include "services/actions/action_manager.hpp"
#include "services/overlays/asset_library.hpp"
#include "services/overlays/i_overlay_manager.hpp"
#include "services/overlays/overlay_host.hpp"
#include "services/overlays/xml_overlay.hpp"

#include <memory>
#include <vector>

namespace services {

class HostPort;
class SettingsView;

class OverlayManager : public IOverlayManager, public std::enable_shared_from_this<OverlayManager> {
public:
  // Registers the actions; bundles are read through `host.filePath`. The
  // overlays stand on the stage of `port`; both it and the settings outlive
  // the manager.
  static std::shared_ptr<OverlayManager> create(OverlayHost host, HostPort& port, const SettingsView& settings);

  void registerOverlay(const std::string& entry) override;
  void checkOverlaysWithGameLocation(const std::string& location) override;
  bool mayShowAt(const std::string& location) const override;
  void onActivate() override;

  // In registration order; never shortened.
  const std::vector<std::shared_ptr<XMLOverlay>>& overlays() const { return overlays_; }
  // The bus the overlays' buttons dispatch to; others register their actions here.
  const std::shared_ptr<ActionManager>& actions() const { return actions_; }

private:
  OverlayManager(OverlayHost host, HostPort& port, const SettingsView& settings);
  void registerActions();
  // The registered actions, each with the arguments of its action string.
  void setVar(const ActionManager::Arguments& args);
  void openApp(const ActionManager::Arguments& args);
  void closeOverlay(const ActionManager::Arguments& args);
  void rewardedVideoSuccess(const ActionManager::Arguments& args);
  void rewardedVideoFail(const ActionManager::Arguments& args);

  std::shared_ptr<const OverlayHost> host_;
  HostPort& port_;
  const SettingsView& settings_;
  std::shared_ptr<ActionManager> actions_ = std::make_shared<ActionManager>();
  // The overlays' bundles, read through the host's file lookup.
  std::shared_ptr<AssetLibrary> assets_;
  std::vector<std::shared_ptr<XMLOverlay>> overlays_;
};

} // namespace services
