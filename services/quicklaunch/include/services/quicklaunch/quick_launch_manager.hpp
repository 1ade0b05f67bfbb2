#pragma once
// The lock-screen launcher (setting `qui` "true"), a platform service behind
// its native extension: started once, asked for its opt-in prompt at every
// main menu, where a settings button opens its settings screen and the
// location "showQuickLaunchSettingsOverlay" is raised for the overlays. The
// action "showQuickLaunchSettings" (the quick-launch overlay's button) opens
// the settings too. Without the extension it stays inactive.
#include "services/overlays/i_overlay_manager.hpp"
#include "services/quicklaunch/i_quick_launch_manager.hpp"

#include "qf/display.hpp"

#include <memory>
#include <string>

namespace services {

class ActionManager;
class HostPort;
class LockScreenLauncher;
class SettingsView;

class QuickLaunchManager : public IQuickLaunchManager, public std::enable_shared_from_this<QuickLaunchManager> {
public:
  static constexpr const char* SETTINGS_LOCATION = "showQuickLaunchSettingsOverlay";
  static constexpr const char* SETTINGS_ACTION = "showQuickLaunchSettings";

  // Made after the overlays are registered; reads `qui` of `settings` then.
  // Its button stands on the stage of `port`, which outlives the manager;
  // the settings action is registered on `actions`, the overlays' bus.
  static std::shared_ptr<QuickLaunchManager> create(HostPort& port, const SettingsView& settings,
                                                    std::shared_ptr<IOverlayManager> overlays, ActionManager& actions);
  ~QuickLaunchManager() override;
  QuickLaunchManager(const QuickLaunchManager&) = delete;
  QuickLaunchManager& operator=(const QuickLaunchManager&) = delete;

  void checkOverlaysWithGameLocation(const std::string& gameState) override;

  bool active() const { return active_; }
  // The settings button ("quickLaunchSettingsButton"); null while inactive.
  const std::shared_ptr<qf::Sprite>& settingsButton() const { return settingsButton_; }

private:
  QuickLaunchManager(HostPort& port, std::shared_ptr<IOverlayManager> overlays);
  void activate(ActionManager& actions);

  HostPort& port_;
  std::shared_ptr<IOverlayManager> overlays_;
  std::shared_ptr<LockScreenLauncher> launcher_;
  bool active_ = false;
  std::shared_ptr<qf::Sprite> settingsButton_;
};

} // namespace services
