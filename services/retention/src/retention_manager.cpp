/*
 * Runs the newsletter invitation from its settings to the opened mail. The factory reads the
 * settings, builds the menu button and starts loading the opt-in screen; the screen can be shown
 * only after its load has completed and its buttons are bound. Game states put the button on the
 * stage or take it off, and both the button and the screen end in the same mail routine. Event
 * handlers hold the manager weakly, so a late event after its destruction does nothing.
 */
#include "services/retention/retention_manager.hpp"

#include "mail_button.hpp"
#include "newsletter_mail.hpp"

#include "services/port/host_port.hpp"
#include "services/port/settings_view.hpp"

#include "qf/domain.hpp"
#include "qf/input_events.hpp"
#include "qf/link.hpp"
#include "qf/loader.hpp"
#include "qf/stage.hpp"

#include <cstdlib>

namespace services {
namespace {

constexpr double LANDSCAPE_WIDTH = 1024, LANDSCAPE_HEIGHT = 600;

// Does nothing for a null object or one without a parent, so callers need not know whether it is
// showing.
void takeOffStage(qf::DisplayObject* object) {
  if (object && object->parent()) object->parent()->removeChild(object);
}

// Accepts the text only if strtod consumes all of it: "80" gives 80, "80px" gives nothing. Empty
// text is turned away first, because strtod would stop at its terminator and pass it off as 0.
std::optional<double> numberIn(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text->c_str(), &end);
  if (*end != '\0') return std::nullopt;
  return value;
}

} // namespace

RetentionManager::RetentionManager(HostPort& port, const SettingsView& settings,
                                   std::shared_ptr<ITrackingManager> tracking, std::shared_ptr<IFileStorage> files,
                                   RetentionHooks hooks)
    : port_(port), settings_(settings), tracking_(std::move(tracking)), files_(std::move(files)),
      hooks_(std::move(hooks)) {}

std::shared_ptr<RetentionManager> RetentionManager::create(HostPort& port, const SettingsView& settings,
                                                           std::shared_ptr<ITrackingManager> tracking,
                                                           std::shared_ptr<IFileStorage> files, RetentionHooks hooks) {
  // The shared pointer must own the object before loadOptInScreen runs, since weak_from_this
  // yields an empty pointer until then. That is why the loading is not started in the constructor.
  std::shared_ptr<RetentionManager> made(
      new RetentionManager(port, settings, std::move(tracking), std::move(files), std::move(hooks)));
  // Without the setting neither button nor loader exists, so the public calls test useEmail_
  // before they touch either.
  if (!settings.has("eml")) return made;
  made->useEmail_ = true;
  // Without a source of its own the mail names the application.
  made->source_ = settings.sub("eml", "name").value_or(settings.applicationId());
  // Without a list the mail opens with no recipient, for the player to fill in.
  made->list_ = settings.sub("eml", "list").value_or("");
  made->showEmailAd_ = settings.sub("eml", "showEmailAd");
  // A missing or non-numeric yLocation falls back to the default height.
  made->buttonY_ = numberIn(settings.sub("eml", "yLocation")).value_or(DEFAULT_BUTTON_Y);

  qf::Domain::Scope hostCode(nullptr);
  made->mailButton_ = newsletter::makeMailButton();
  made->mailButton_->y = DEFAULT_BUTTON_Y;
  // The manager owns the button and the button owns this handler; a strong pointer here would form
  // a cycle and keep both alive.
  std::weak_ptr<RetentionManager> weak = made;
  made->mailButton_->on(qf::MouseEvent::CLICK, [weak](qf::Event&) {
    if (auto self = weak.lock()) {
      self->track("EmailOpenedFromMenu");
      self->sendEmail("fromMenu");
    }
  });
  made->loadOptInScreen();
  return made;
}

// The stage can still hold the button and the screen as children, so both are detached here before
// the manager lets go of them.
RetentionManager::~RetentionManager() {
  takeOffStage(mailButton_.get());
  if (loader_) {
    takeOffStage(loader_.get());
    loader_->unloadAndStop();
  }
}

void RetentionManager::debug(const std::string& text) const { port_.textDebug(text); }

void RetentionManager::track(const std::string& event) {
  if (tracking_) tracking_->trackCustomEvent(event);
}

void RetentionManager::loadOptInScreen() {
  std::string name = port_.orientation() == "landscape" ? LANDSCAPE_MODULE : PORTRAIT_MODULE;
  // Without a file storage the bare module name serves as the path.
  std::string path = files_ ? files_->getFilePath(name) : name;
  loader_ = qf::make<qf::Loader>();
  loader_->name = "newsletterSignUp";
  std::weak_ptr<RetentionManager> weak = weak_from_this();
  loader_->on(qf::loader_event::COMPLETE, [weak](qf::Event&) {
    if (auto self = weak.lock()) self->screenLoaded();
  });
  // Both failures only write a debug line; screenReady_ is not set, so the screen is not offered.
  // The handler refers to the port and not to the manager, so the port must outlive the loader.
  for (const char* failure : {qf::loader_event::IO_ERROR, qf::loader_event::SECURITY_ERROR})
    loader_->on(failure, [&port = port_](qf::Event&) { port.textDebug("RetentionManager: Error loading overlay"); });
  // A layout only: the loader runs no code, whichever folder the file is in.
  loader_->load(path, qf::LoadSettings{false});
}

// Content that is no container has no buttons to bind, so it counts as a failed load even though
// the loader reported completion.
void RetentionManager::screenLoaded() {
  auto root = std::dynamic_pointer_cast<qf::DisplayObjectContainer>(loader_->content());
  if (!root) {
    debug("RetentionManager: Error loading overlay");
    return;
  }
  screenReady_ = true;
  bindButtons(*root);
}

qf::DisplayObject::Ptr RetentionManager::optInScreen() const {
  return screenReady_ ? loader_->content() : nullptr;
}

// A host hook takes over the whole binding, including calling the action; the plain click handler
// is added only without one.
void RetentionManager::bind(const qf::DisplayObject::Ptr& button, const std::string& label,
                            std::function<void()> action) {
  if (hooks_.bindButton) return hooks_.bindButton(button, label, std::move(action));
  button->on(qf::MouseEvent::CLICK, [action = std::move(action)](qf::Event&) { action(); });
}

// Descends only into the first child of each level, but compares the names of all container
// children there. A button nested under a second child is therefore not found.
void RetentionManager::bindButtons(qf::DisplayObjectContainer& level) {
  std::weak_ptr<RetentionManager> weak = weak_from_this();
  for (std::size_t i = 0; i < level.numChildren(); ++i) {
    auto child = std::dynamic_pointer_cast<qf::DisplayObjectContainer>(level.getChildAt(i));
    if (!child) continue;
    if (i == 0) bindButtons(*child);
    if (child->name == "btn_signUp") {
      bind(child, "userSignUp", [weak] {
        if (auto self = weak.lock()) {
          self->track("EmailOpenedFromAd");
          self->sendEmail("fromAd");
          self->closeOptInScreen();
        }
      });
    } else if (child->name == "btn_noThanks") {
      bind(child, "userNoThanks", [weak] {
        if (auto self = weak.lock()) {
          self->track("EmailCancelledFromAd");
          self->closeOptInScreen();
        }
      });
    }
  }
}

// The design size is 1024 x 600, with the sides swapped for portrait. A landscape stage of 2048 x
// 900 gives 2 and 1.5; a portrait one of 720 x 1280 gives 1.2 and 1.25. Without noScaleForced both
// factors are 1.
std::pair<double, double> RetentionManager::stageScale() const {
  qf::Stage* stage = port_.stage();
  if (!stage || !settings_.is("stg", "noScaleForced")) return {1, 1};
  bool landscape = port_.orientation() == "landscape";
  double designWidth = landscape ? LANDSCAPE_WIDTH : LANDSCAPE_HEIGHT;
  double designHeight = landscape ? LANDSCAPE_HEIGHT : LANDSCAPE_WIDTH;
  return {stage->stageWidth() / designWidth, stage->stageHeight() / designHeight};
}

void RetentionManager::receiveGameState(const std::string& gameState) {
  if (!useEmail_) return;
  qf::Stage* stage = port_.stage();
  if (gameState != "main_menu" || !stage) {
    takeOffStage(mailButton_.get());
    return;
  }
  // Worked out anew at each main menu, so a stage resized since the last visit is taken into
  // account.
  auto [scaleX, scaleY] = stageScale();
  mailButton_->x = 0;
  mailButton_->y = buttonY_ * scaleY;
  mailButton_->scaleX = scaleX;
  mailButton_->scaleY = scaleY;
  stage->addChild(mailButton_);
}

bool RetentionManager::showEmailSignUpAd() {
  // Only the exact text "false" turns the screen off; a missing setting leaves it on.
  if (!useEmail_ || showEmailAd_ == "false" || !screenReady_) return false;
  qf::Stage* stage = port_.stage();
  if (!stage) return false;
  // Already showing counts as success, and returning here keeps the game from being told twice to
  // stop taking touches.
  if (loader_->parent() == stage) return true;
  auto [scaleX, scaleY] = stageScale();
  loader_->scaleX = scaleX;
  loader_->scaleY = scaleY;
  if (hooks_.setGameTouchable) hooks_.setGameTouchable(false);
  stage->addChild(loader_);
  return true;
}

// The loader is kept with its content, so the screen can be shown again without another load.
void RetentionManager::closeOptInScreen() {
  takeOffStage(loader_.get());
  if (hooks_.setGameTouchable) hooks_.setGameTouchable(true);
}

void RetentionManager::sendEmail(const std::string& fromSource) {
  debug("RetentionManager: Opening Email");
  qf::openLink(newsletter::mailLink(list_, newsletter::subject(source_, fromSource), newsletter::body()));
  debug("RetentionManager: Email should have opened");
}

} // namespace services
