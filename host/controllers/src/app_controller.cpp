/*
 * Turns the platform's activate, deactivate and key events into messages for the hosted game, and
 * carries out the requests that come back through the wrapper's signaller. A deactivation leads to
 * pauseGame; an activation leads to resumeGame, either after a short timer or after a tap on a
 * cover. isStageActive_ drops repeated platform events, while gamePausedByLifecycle_ stays set
 * until the game is told to resume, so one pause is matched by one resume. The constructor must
 * build the wrapper before the rest, and the destructor undoes the stage listeners and children.
 */
#include "host/controllers/app_controller.hpp"

#include "resume_cover.hpp"

#include "host/controllers/more_games_shim.hpp"
#include "host/controllers/test_harness.hpp"

#include "host/core/app_context.hpp"
#include "host/core/host_services.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/core/settings.hpp"

#include "qf/application.hpp"
#include "qf/input_events.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

namespace host {
namespace {

// Level 0 goes to the info log and every other level to the error log. This is the logger before a
// console exists and again during destruction.
void plainLog(const std::string& text, int level) { level == 0 ? qf::log::info(text) : qf::log::error(text); }

} // namespace

AppController::AppController(const ControllerNeeds& needs)
    : log(plainLog), run(needs.run), stage(needs.stage), context(needs.context) {
  // The wrapper comes first: the next line binds its signaller, and createTestConsole replaces its
  // log. While it is being constructed gameWrapper is still null, which is why notifyGame tests
  // it.
  gameWrapper = std::make_unique<GameWrapper>(run, stage, context, *this);
  gameWrapper->signaller.bind([this](const std::string& type) { onGameEvent(type); });
  qf::Domain::Scope hostCode(nullptr);
  if (context->testing) createTestConsole(needs.consoleRequested);
  lifecycle_.on(qf::Event::ACTIVATE, [this](qf::Event& e) { onActivate(e); });
  lifecycle_.on(qf::Event::DEACTIVATE, [this](qf::Event& e) { onDeactivate(e); });
  keyListener_ = stage.on(qf::KeyboardEvent::KEY_DOWN, [this](qf::Event& e) {
    if (auto* key = e.as<qf::KeyboardEvent>()) onMainKeyDown(*key);
  });
}

AppController::~AppController() {
  // A delayed resume names this object as its owner and captures it, so a timer still waiting must
  // not outlive the controller.
  qf::Loop::instance().timers().cancelOwner(this);
  // The console goes before the wrapper, which may still log on its way out.
  gameWrapper->log = log = plainLog;
  // At the end of a run the stage is gone before the controller.
  if (qf::Stage::current() == &stage) {
    // The handle kept from the constructor identifies the listener, whose lambda captures this.
    // The children below are removed only if the stage is still their direct parent.
    stage.removeEventListener(qf::KeyboardEvent::KEY_DOWN, keyListener_);
    if (resumeOverlaySprite_ && resumeOverlaySprite_->parent() == &stage) stage.removeChild(resumeOverlaySprite_.get());
    if (moreGamesShim_ && moreGamesShim_->parent() == &stage) stage.removeChild(moreGamesShim_.get());
    if (harness_ && harness_->window() && harness_->window()->parent() == &stage) stage.removeChild(harness_->window().get());
  }
}

void AppController::createTestConsole(bool consoleRequested) {
  // InlineCommand passes an argument list to its body; this adapter drops it so that the buttons
  // can use plain functions.
  auto command = [](std::string label, std::function<void()> body) {
    return std::make_shared<InlineCommand>(std::move(label), [body = std::move(body)](const qf::List&) { body(); });
  };
  harness_ = std::make_unique<TestHarness>(TestHarness::wanted(consoleRequested, run.settings));
  // The desktop test messages stand in for the services a device would call.
  harness_->createConsole(stage, {command("Simulate Back Button", [this] { simulateBackButton(); }),
                                  command("Test Ad", [this] { gameWrapper->facade().showAdvertisement("console"); }),
                                  command("Test Award", [this] { gameWrapper->facade().grantAchievement("console"); })});
  // The log lambda holds a raw pointer into harness_, so both logs must be set back to plainLog
  // before the harness is destroyed. The destructor does this first.
  TestHarness* console = harness_.get();
  log = [console](const std::string& text, int level) { console->log(text, level); };
  gameWrapper->log = log;
}

void AppController::start() {}

void AppController::loadGame(const std::string& gameURL) { gameWrapper->loadGame(gameURL); }

// Leaves gamePausedByLifecycle_ alone; onDeactivate sets it afterwards.
void AppController::pauseGame() {
  if (auto& tracking = run.services.tracking) tracking->trackCustomEvent("GameDeactivate");
  gameWrapper->facade().recheckPackages();
  notifyGame(GameWrapper::CONTAINER_GAME_PAUSING);
}

void AppController::quitGame() {
  debug("quitGame");
  gameWrapper->shutdownGame();
}

void AppController::showMoreGames(const std::string&, const std::string& newBaseUrl) {
  // The Huale network's own more-games screen needs its native extension,
  // which no platform here carries.
  if (run.settings.has("hua")) debug("Hua not active.  Showing regular more games.");
  // One page at a time: a request while it is open changes nothing.
  if (showingMoreGames) return;
  // This flag blocks a second page and also makes the back key close the page instead of reaching
  // the game.
  showingMoreGames = true;
  auto close = std::make_shared<InlineCommand>("Close", [this](const qf::List&) { closeMoreGames(); });
  moreGamesShim_ = qf::make<MoreGamesShim>(qf::Rect{stage.x, stage.y, double(stage.stageWidth()), double(stage.stageHeight())},
                                           close, context, run.settings.applicationId(), newBaseUrl,
                                           MoreGamesShim::Needs{run.host, run.settings, run.services, run.debug});
  stage.addChild(moreGamesShim_);
  notifyGame(GameWrapper::CONTAINER_MORE_GAMES_SHOWING);
  gameWrapper->reportGameState("more_games");
}

void AppController::closeMoreGames() {
  showingMoreGames = false;
  // Moving the pointer out leaves the member null, so a repeated call skips the removal but still
  // sends the messages below.
  if (std::shared_ptr<MoreGamesShim> page = std::move(moreGamesShim_)) {
    if (page->parent()) page->parent()->removeChild(page.get());
    // The close may come from inside the page's own listener: the page goes
    // at the end of the turn, when none of its code is running.
    qf::Domain::Scope hostCode(nullptr);
    // The empty body is enough: the captured copy keeps the page alive until the loop drops the
    // task.
    qf::Loop::instance().post([page] {});
  }
  notifyGame(GameWrapper::CONTAINER_MORE_GAMES_DISMISSED);
  gameWrapper->reportGameState("main_menu");
}

void AppController::quitApp() {
  // The quit event is tracked before the session ends.
  if (auto& tracking = run.services.tracking) {
    tracking->trackCustomEvent("GameQuit");
    tracking->endSession();
  }
  // A game that asked to quit is still on the stack here; its module closes
  // at the top of the next turn, and the run ends right after.
  qf::Domain::Scope hostCode(nullptr);
  qf::Loop::instance().post([] { qf::Application::instance().exit(0); });
}

void AppController::notifyGame(const std::string& e) {
  if (gameWrapper) gameWrapper->notifyGame(e);
}

void AppController::onDeactivate(qf::Event&) {
  if (!isStageActive_) return;
  isStageActive_ = false;
  // Back in the background before the resume went out: the game is still
  // paused and must not hear it resumed.
  qf::Loop::instance().timers().cancel(pendingResume_);
  pendingResume_ = 0;
  // Example: pause, activate, then deactivate before RESUME_DELAY_MS is over. The timer is
  // cancelled, the flag is still true, and the game gets no second pause. The same holds while the
  // cover waits for a tap.
  if (gamePausedByLifecycle_) return;
  log("sending pause command to game", 0);
  pauseGame();
  gamePausedByLifecycle_ = true;
}

void AppController::onActivate(qf::Event&) {
  if (isStageActive_) return;
  debug("On resume.  Stage Orientation:" + stage.orientation);
  if (const std::string& initial = run.host.initialOrientation; stage.orientation != initial) {
    debug("Setting Orientation to Deafult:" + initial);
    qf::Application::instance().setOrientation(initial);
  }
  if (coverWanted()) {
    log("showing 'tap to resume' overlay", 0);
    showResumeCover();
  } else {
    debug("sending resume commmand to game");
    qf::Domain::Scope hostCode(nullptr);
    pendingResume_ = qf::Loop::instance().timers().setTimeout(RESUME_DELAY_MS, [this] {
      // The timer has fired, so its id is cleared before the game is called and a later
      // deactivation does not cancel a spent id.
      pendingResume_ = 0;
      resumeGame();
      if (auto& overlays = run.services.overlays) overlays->onActivate();
    }, this);
  }
  isStageActive_ = true;
}

bool AppController::coverWanted() const {
  return context->wrapperTapToResume && !run.settings.is("stg", "noScaleForced");
}

// The cover is built on first use and reused afterwards.
void AppController::showResumeCover() {
  if (!resumeOverlaySprite_) resumeOverlaySprite_ = makeResumeCover(run.host.orientation, [this] { activateGame(); });
  stage.addChild(resumeOverlaySprite_);
}

void AppController::activateGame() {
  log("sending resume commmand to game", 0);
  // Only the display parent lets go of the cover. The member still owns it, so it survives its own
  // tap handler, which is what calls this method.
  if (resumeOverlaySprite_ && resumeOverlaySprite_->parent()) resumeOverlaySprite_->parent()->removeChild(resumeOverlaySprite_.get());
  resumeGame();
}

void AppController::resumeGame() {
  gamePausedByLifecycle_ = false;
  notifyGame(GameWrapper::CONTAINER_GAME_RESUMED);
}

void AppController::consume(qf::Event& e) {
  e.preventDefault();
  e.stopImmediatePropagation();
}

// Only GameDeclines makes onMainKeyDown act. Done covers a key other than back, a key that was
// consumed, and a game whose variable is not a flag; in the first and last case the event travels
// on.
AppController::BackKey AppController::offerBackKey(qf::KeyboardEvent& ke) {
  if (ke.keyCode != qf::key::BACK) return BackKey::Done;
  debug("Back Button Pressed:" + std::to_string(ke.keyCode));
  if (showingMoreGames) {
    closeMoreGames();
    consume(ke);
    return BackKey::Done;
  }
  // The local pointer keeps the proxy alive if the game ends its hosting while it handles the
  // message.
  std::shared_ptr<ApiProxy> proxy = gameWrapper->apiProxy();
  if (!proxy) return BackKey::NoGame;
  qf::Value handles = proxy->apiClass()->get("gameHandlesBackButton");
  if (!handles.isFlag()) return BackKey::Done;
  debug("API has game handles back button variable");
  if (!handles.flag()) return BackKey::GameDeclines;
  debug("its set to true.  We tell the game back was pressed and stop propigation.");
  proxy->notifyGame(GameWrapper::CONTAINER_BACK_BUTTON_PRESSED);
  consume(ke);
  return BackKey::Done;
}

void AppController::onMainKeyDown(qf::KeyboardEvent& ke) {
  if (offerBackKey(ke) != BackKey::GameDeclines) return;
  debug("Game is not handling handling back button events.");
  qf::Application::instance().keepAwake = false;
}

// Takes the same path as a real key, but calls the handler directly, so other stage listeners do
// not see the event.
void AppController::simulateBackButton() {
  log("Simulating Device Back Button.  Your game must set a flag in the API in order to get this event.", 0);
  qf::KeyboardEvent ke(qf::KeyboardEvent::KEY_DOWN, qf::key::BACK, 0);
  onMainKeyDown(ke);
}

void AppController::onGameQuit() { quitGame(); }

void AppController::onGameUnusable() {}

// Event types other than these two are ignored. Quitting here shuts down the game, while quitApp
// ends the application.
void AppController::onGameEvent(const std::string& e) {
  if (e == GameWrapper::CMD_SHOW_MORE_GAMES) showMoreGames();
  else if (e == GameWrapper::CMD_QUIT_GAME) onGameQuit();
}

} // namespace host
