#pragma once
// Invites the player to the maker's e-mail newsletter (setting `eml`): a mail
// button on the main menu and, when the interstitial manager asks, an opt-in
// screen, a data module ("newsletterSignUp-l.qfm" or "-p.qfm" by
// orientation) found through the file storage, so a checked download may
// replace the packaged one; it is loaded as data only, never as code.
// Signing up opens the player's mail program with a prepared message; the
// host sends nothing itself.
#include "services/filestorage/i_file_storage.hpp"
#include "services/retention/i_retention_manager.hpp"
#include "services/tracking/i_tracking_manager.hpp"

#include "qf/display.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace qf {
class Loader;
}

namespace services {

class HostPort;
class SettingsView;

// What the manager needs of the host beyond its port; each hook may be left
// empty (a plain click listener binds the buttons, nothing switches touch).
struct RetentionHooks {
  // False while the opt-in screen shows: the game's GPU display root must not
  // take the taps meant for it; true again once it closed.
  std::function<void(bool touchable)> setGameTouchable;
  // Binds a tap on the screen's button to `action` through the host's stage
  // buttons, under the command label "userSignUp" or "userNoThanks".
  std::function<void(const qf::DisplayObject::Ptr& button, const std::string& label, std::function<void()> action)>
      bindButton;
};

class RetentionManager : public IRetentionManager, public std::enable_shared_from_this<RetentionManager> {
public:
  static constexpr const char* LANDSCAPE_MODULE = "newsletterSignUp-l.qfm";
  static constexpr const char* PORTRAIT_MODULE = "newsletterSignUp-p.qfm";
  static constexpr double DEFAULT_BUTTON_Y = 50;

  // Reads setting `eml` and its sub-settings; with it, starts loading the
  // opt-in screen (use through a shared pointer: the load completes on a
  // later turn). Its screen and button stand on the stage of `port`; the
  // port and the settings outlive the manager.
  static std::shared_ptr<RetentionManager> create(HostPort& port, const SettingsView& settings,
                                                  std::shared_ptr<ITrackingManager> tracking,
                                                  std::shared_ptr<IFileStorage> files, RetentionHooks hooks = {});
  ~RetentionManager() override;

  void receiveGameState(const std::string& gameState) override;
  // False, and nothing shown, while the screen has not loaded.
  bool showEmailSignUpAd() override;
  void sendEmail(const std::string& fromSource) override;

  bool useEmail() const { return useEmail_; }
  // The mail button (named "emailButton"), made only with `eml`.
  const std::shared_ptr<qf::Sprite>& mailButton() const { return mailButton_; }
  // The loaded screen's root, or null (loading, failed, or no `eml`).
  qf::DisplayObject::Ptr optInScreen() const;

private:
  RetentionManager(HostPort& port, const SettingsView& settings, std::shared_ptr<ITrackingManager> tracking,
                   std::shared_ptr<IFileStorage> files, RetentionHooks hooks);
  void debug(const std::string& text) const;
  void bind(const qf::DisplayObject::Ptr& button, const std::string& label, std::function<void()> action);
  void loadOptInScreen();
  void screenLoaded();
  void bindButtons(qf::DisplayObjectContainer& level);
  // Stage size over design size under "noScaleForced", else 1 and 1.
  std::pair<double, double> stageScale() const;
  void closeOptInScreen();
  void track(const std::string& event);

  HostPort& port_;
  const SettingsView& settings_;
  std::shared_ptr<ITrackingManager> tracking_;
  std::shared_ptr<IFileStorage> files_;
  RetentionHooks hooks_;
  bool useEmail_ = false;
  std::string source_, list_;
  std::optional<std::string> showEmailAd_;
  double buttonY_ = DEFAULT_BUTTON_Y;
  std::shared_ptr<qf::Sprite> mailButton_;
  std::shared_ptr<qf::Loader> loader_;
  bool screenReady_ = false;
};

} // namespace services
