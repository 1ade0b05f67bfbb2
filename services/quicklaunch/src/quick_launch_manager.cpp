/*
 * Puts a settings button on the main menu that opens the lock-screen launcher's own settings.
 * create() builds the manager and, when the setting `qui` is "true", activate() starts the
 * launcher, makes the button and registers an action that opens the same settings. Later game
 * states add the button to the stage or take it off. Without the setting or the launcher the
 * manager stays inactive and ignores them.
 */
#include "services/quicklaunch/quick_launch_manager.hpp"

#include "lock_screen_launcher.hpp"
#include "settings_button.hpp"

#include "services/actions/action_manager.hpp"
#include "services/port/host_port.hpp"
#include "services/port/settings_view.hpp"

#include "qf/domain.hpp"
#include "qf/input_events.hpp"
#include "qf/stage.hpp"

namespace services {

QuickLaunchManager::QuickLaunchManager(HostPort& port, std::shared_ptr<IOverlayManager> overlays)
    : port_(port), overlays_(std::move(overlays)) {}

std::shared_ptr<QuickLaunchManager> QuickLaunchManager::create(HostPort& port, const SettingsView& settings,
                                                               std::shared_ptr<IOverlayManager> overlays,
                                                               ActionManager& actions) {
  std::shared_ptr<QuickLaunchManager> made(new QuickLaunchManager(port, std::move(overlays)));
  if (settings.is("qui", "true")) made->activate(actions);
  return made;
}

QuickLaunchManager::~QuickLaunchManager() {
  if (settingsButton_ && settingsButton_->parent()) settingsButton_->parent()->removeChild(settingsButton_.get());
}

void QuickLaunchManager::activate(ActionManager& actions) {
  HostPort& host = port_;
  auto launcher = std::make_shared<LockScreenLauncher>();
  if (!launcher->available()) {
    host.textDebug("QuickLaunchManager: no lock-screen launcher on this device");
    return;
  }
  launcher->start();
  launcher_ = launcher;
  // Once this method ends, an active manager has both launcher_ and settingsButton_, so
  // checkOverlaysWithGameLocation() uses them without a null check.
  active_ = true;

  qf::Domain::Scope hostCode(nullptr);
  settingsButton_ = quicklaunch::makeSettingsButton();
  // Placed once: the stage's width as it is at creation.
  qf::Stage* stage = host.stage();
  // Flush with the right edge: a stage 1024 wide gives x = 1024 - 72 = 952.
  settingsButton_->x = (stage ? stage->stageWidth() : 0) - quicklaunch::SETTINGS_BUTTON_SIZE;
  settingsButton_->y = 0;
  // The listener and the action capture the launcher, not the manager, so they still work if they
  // outlive it.
  settingsButton_->on(qf::MouseEvent::CLICK, [launcher](qf::Event&) { launcher->showSettings(); });
  actions.registerAction(SETTINGS_ACTION, [launcher](const ActionManager::Arguments&) { launcher->showSettings(); });
}

void QuickLaunchManager::checkOverlaysWithGameLocation(const std::string& gameState) {
  if (!active_) return;
  qf::Stage* stage = port_.stage();
  if (gameState != "main_menu") {
    // Two states other than the main menu may follow each other, so the button may already be off
    // the stage.
    if (settingsButton_->parent()) settingsButton_->parent()->removeChild(settingsButton_.get());
    return;
  }
  launcher_->showOptInPrompt();
  if (stage) stage->addChild(settingsButton_);
  if (overlays_) overlays_->checkOverlaysWithGameLocation(SETTINGS_LOCATION);
}

} // namespace services
