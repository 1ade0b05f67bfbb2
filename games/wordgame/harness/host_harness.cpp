/*
 * Plays the host towards a loaded game module. start() begins the load, its COMPLETE event runs
 * connect(), and from then on the game sends messages through callback_ and makes named calls on
 * the FakeHost. Both routes append to the one journal_, so the order between messages and calls is
 * kept. Answers go back through notify(), which needs api_; that pointer is set in connect() and
 * cleared by quit(), and so also serves as the connected state.
 */
#include "host_harness.hpp"

#include "qf/application.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <algorithm>

namespace wordgame_harness {
namespace {

// The members of the host's game wrapper that games call by name.
constexpr const char* HOST_MEMBERS[] = {
    "reportGameState",    "showAdvertisement", "submitScore",       "displayScoreboard",         "hideScoreboard",
    "grantAchievement",   "showAchievements",  "hasAchievement",    "usingGameServices",         "getGameServicesName",
    "isPackageInstalled", "getFilePath",       "getConfigVariable", "chartBoostShowInterstitial"};

std::string argsText(const qf::List& args) {
  std::string out;
  for (const qf::Value& v : args) out += (out.empty() ? "" : ",") + v.toString();
  return out;
}

} // namespace

std::string Traffic::describe() const {
  std::string text = (kind == Kind::Message ? "message " : "call ") + name;
  return args.empty() ? text : text + " " + argsText(args);
}

bool FakeHost::has(std::string_view member) const {
  return std::any_of(std::begin(HOST_MEMBERS), std::end(HOST_MEMBERS), [&](const char* m) { return member == m; });
}

// The call is recorded before its name is looked at, so a name that has() denies still reaches the
// journal. Methods other than getGameServicesName return an empty value.
qf::Value FakeHost::call(std::string_view method, const qf::List& args) {
  journal_.push_back({Traffic::Kind::Call, std::string(method), args});
  qf::trace::write("host", journal_.back().describe());
  if (method == "getGameServicesName") return "none";
  if (method == "reportGameState") qf::log::info("Game state is: " + argsText(args));
  return {};
}

// host_ keeps a reference to journal_, so the journal has to outlive everyone who holds the host
// object, including the game that receives it in connect().
HostHarness::HostHarness(qf::Stage& stage, DisplayFlags flags, std::string moduleFile)
    : stage_(stage), flags_(flags), moduleFile_(std::move(moduleFile)), host_(std::make_shared<FakeHost>(journal_)) {
  callback_ = qf::Function([this](const qf::List& a) {
    // Item 0 of the game's list is the message type and item 2 its arguments; when item 2 is not a
    // list, the message is recorded without arguments.
    qf::List args = a.at(2).isList() ? a.at(2).list() : qf::List{};
    // The request is recorded before it is answered, so traffic that the answer provokes comes
    // after it in the journal.
    journal_.push_back({Traffic::Kind::Message, a.at(0).text(), args});
    qf::trace::write("host", journal_.back().describe());
    onGameMessage(a.at(0).text());
    return qf::Value();
  });
}

// The listeners and the resume timer capture this, so they are detached before the members go.
// Unlike quit(), this sends the game no quitting notice and does not call __dispose.
HostHarness::~HostHarness() {
  auto& app = qf::Application::instance();
  // Both handles are empty unless relayLifecycle() has run.
  if (onDeactivate_) app.removeEventListener(qf::Event::DEACTIVATE, onDeactivate_);
  if (onActivate_) app.removeEventListener(qf::Event::ACTIVATE, onActivate_);
  qf::Loop::instance().timers().cancelOwner(this);
  api_.reset();
  if (loader_) {
    loader_->unloadAndStop();
    if (auto* parent = loader_->parent()) parent->removeChild(loader_.get());
  }
}

void HostHarness::start() {
  loader_ = qf::make<qf::Loader>();
  loader_->name = "game";
  stage_.addChild(loader_);
  // The listeners are attached before load() so that no outcome can be missed. The three error
  // handlers just log.
  loader_->on(qf::loader_event::COMPLETE, [this](qf::Event&) { connect(); });
  loader_->on(qf::loader_event::IO_ERROR,
              [](qf::Event& e) { qf::log::error("cannot load the game: " + e.data.toString()); });
  loader_->on(qf::loader_event::SECURITY_ERROR, [](qf::Event& e) { qf::log::error(e.data.toString()); });
  loader_->on(qf::loader_event::UNCAUGHT_ERROR,
              [](qf::Event& e) { qf::log::error("the game failed: " + e.data.toString()); });
  loader_->load(moduleFile_, {true});
}

void HostHarness::connect() {
  stage_.setFrameRate(loader_->frameRate());
  api_ = loader_->getDefinition(API_CLASS);
  // Without the API class api_ stays null: connected() reports false, and notify() and quit() do
  // nothing.
  if (!api_) {
    qf::log::error("the game has no " + std::string(API_CLASS));
    return;
  }
  api_->set("platform", "desktop");
  api_->set("playerName", "Guest");
  api_->set("wrapperAPI", qf::Opaque::of<qf::Reflective>(qf::asHostObject(host_)));
  {
    qf::Value config = api_->get("config");
    // The display flags are written only when config holds a reflective object; otherwise the game
    // keeps its own values.
    if (auto flags = config.isOpaque() ? config.opaque().as<qf::Reflective>() : nullptr) {
      flags->set("showQuitButtons", flags_.showQuitButtons);
      flags->set("showMoreGamesButtons", flags_.showMoreGamesButtons);
      flags->set("showLeaderboardButtons", flags_.showLeaderboardButtons);
    }
  }
  // The game gets the callback only after the statics above are written, so it can read them as
  // soon as it is told the container is ready.
  api_->call("__containerReady", {callback_});
  // Written again so that the value is in place when qfSetPlatform arrives, whatever the ready
  // call did to it.
  api_->set("platform", "desktop");
  notify("qfSetPlatform");
}

void HostHarness::notify(const std::string& type) {
  if (api_) api_->call("__onContainerMessage", {type, qf::List{0}});
}

// Types not named here are left unanswered; they are already in the journal.
void HostHarness::onGameMessage(const std::string& type) {
  if (type == "qfRequestPauseGame") {
    notify("qfwGamePausing");
  } else if (type == "qfRequestResumeGame") {
    notify("qfwGameResumed");
  } else if (type == "qfRequestShowMoreGames") {
    notify("qfwMoreGamesShowing");
    if (onMoreGames) onMoreGames();
  } else if (type == "qfRequestQuitGame") {
    // The game is unloaded before onQuit runs, so the handler finds connected() false.
    quit();
    if (onQuit) onQuit();
  }
}

void HostHarness::quit() {
  // A null api_ makes a second quit, or one before the handshake, do nothing. The notice and
  // __dispose both need api_, so they come before the reset, and the unload comes last. loader_
  // itself is kept for the destructor.
  if (!api_) return;
  notify("qfwGameQuitting");
  api_->call("__dispose", {});
  api_.reset();
  loader_->unloadAndStop();
}

// Call this once per harness: the destructor removes just the two listeners held in these fields.
void HostHarness::relayLifecycle() {
  auto& app = qf::Application::instance();
  onDeactivate_ = app.on(qf::Event::DEACTIVATE, [this](qf::Event&) { notify("qfwGamePausing"); });
  onActivate_ = app.on(qf::Event::ACTIVATE, [this](qf::Event&) {
    // Passing this as the timer's owner lets cancelOwner() in the destructor drop a resume that is
    // still pending.
    qf::Loop::instance().timers().setTimeout(
        250, [this] { notify("qfwGameResumed"); }, this);
  });
}

std::vector<std::string> HostHarness::states() const {
  std::vector<std::string> out;
  // Only the first argument counts as the state; reports without arguments are left out.
  for (const Traffic& t : journal_)
    if (t.kind == Traffic::Kind::Call && t.name == "reportGameState" && !t.args.empty())
      out.push_back(t.args[0].toString());
  return out;
}

} // namespace wordgame_harness
