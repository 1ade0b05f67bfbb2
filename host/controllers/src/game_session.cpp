// A game session: the splash, the module's load and placement, the host's
// half of the handshake, host messages, and the unload.
#include "host/controllers/game_session.hpp"

#include "host/core/app_context.hpp"
#include "host/controllers/app_controller.hpp"
#include "host/core/game_config.hpp"
#include "host/controllers/game_wrapper.hpp"
#include "host/controllers/host_facade.hpp"
#include "host/core/host_services.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/core/settings.hpp"

#include "qf/graphics.hpp"
#include "qf/loader.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace host {
namespace {

void removeFromParent(qf::DisplayObject& object) {
  if (qf::DisplayObjectContainer* parent = object.parent()) parent->removeChild(&object);
}

// Setting `bgc`: decimal, or hexadecimal after "0x"; anything else is black.
std::uint32_t splashColour(const ALSettings& settings) {
  std::string text = settings.getSetting("bgc").value_or("");
  bool hex = text.rfind("0x", 0) == 0;
  std::string digits = hex ? text.substr(2) : text;
  auto isDigit = [hex](unsigned char c) { return hex ? std::isxdigit(c) != 0 : std::isdigit(c) != 0; };
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) return 0;
  return std::uint32_t(std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10) & 0xFFFFFF);
}

// The stage sizes a centred module suits: 1024 by 580 to 600, or 600 by 1004 to 1024.
bool centredModuleFits(int width, int height) {
  return (width == 1024 && height >= 580 && height <= 600) || (width == 600 && height >= 1004 && height <= 1024);
}

} // namespace

GameSession::GameSession(Collaborators collaborators)
    : run_(collaborators.run), stage_(collaborators.stage), context_(std::move(collaborators.context)),
      facade_(collaborators.facade), controller_(collaborators.controller), log_(collaborators.log) {}

GameSession::~GameSession() {
  qf::Loop::instance().timers().cancelOwner(this);
  // Whatever is still held goes with its code stopped; the stage may already
  // be gone at the end of a run, and then holds nothing.
  if (splashLoader_) removeSplash();
  if (gameLoader_) {
    gameLoader_->unloadAndStop();
    removeFromParent(*gameLoader_);
  }
}

void GameSession::loadGame(const std::string& gameURL) {
  debug("Loading game:" + gameURL);
  gameURL_ = gameURL;
  if (context_->skipSplash) loadModule();
  else showSplash();
}

// ---- the splash ----

void GameSession::showSplash() {
  showingSplash_ = true;
  log_("Init Container.", 0);
  splashBackground_ = qf::make<qf::Shape>();
  splashBackground_->name = "splashBackground";
  splashBackground_->graphics().beginFill(splashColour(run_.settings), 1);
  splashBackground_->graphics().drawRect(0, 0, stage_.stageWidth(), stage_.stageHeight());
  splashBackground_->graphics().endFill();
  stage_.addChild(splashBackground_);
  splashLoader_ = qf::make<qf::Loader>();
  splashLoader_->name = "splash";
  stage_.addChild(splashLoader_);
  qf::Domain::Scope hostCode(nullptr);
  splashLoader_->on(qf::loader_event::COMPLETE, [this](qf::Event&) { onSplashLoaded(); });
  // Without its animation the splash must not keep the game waiting.
  splashLoader_->on(qf::loader_event::IO_ERROR, [this](qf::Event&) {
    debug("unable to load the splash");
    endSplash();
  });
  splashLoader_->load(SPLASH_MODULE);
}

void GameSession::onSplashLoaded() {
  qf::Domain::Scope hostCode(nullptr);
  qf::Loop::instance().timers().setTimeout(SPLASH_MS, [this] { endSplash(); }, this);
  splashLoader_->x = stage_.stageWidth() / 2.0 - splashLoader_->contentWidth() / 2.0;
  splashLoader_->y = stage_.stageHeight() / 2.0 - splashLoader_->contentHeight() / 2.0;
}

void GameSession::endSplash() {
  removeSplash();
  showingSplash_ = false;
  loadModule();
}

void GameSession::removeSplash() {
  // The splash may be what is running now (its failure event): it is let go
  // only after its loader is done with the call.
  std::shared_ptr<qf::Loader> splash = std::move(splashLoader_);
  std::shared_ptr<qf::Shape> background = std::move(splashBackground_);
  if (splash) {
    splash->unloadAndStop();
    splash->removeAllListeners();
    if (splash->parent()) splash->parent()->removeChild(splash.get());
  }
  if (background && background->parent()) background->parent()->removeChild(background.get());
}

// ---- the module ----

void GameSession::loadModule() {
  log_("Load game...", 0);
  gameReadyReceived_ = false;
  moduleStarting_ = true;
  auto loader = qf::make<LocalLoader>();
  gameLoader_ = loader;
  placeModule(*loader);
  std::weak_ptr<LocalLoader> weak = loader;
  {
    qf::Domain::Scope hostCode(nullptr);
    loader->on(qf::loader_event::COMPLETE, [this, weak](qf::Event&) {
      if (auto l = weak.lock()) onModuleLoaded(l);
    });
    loader->on(qf::loader_event::IO_ERROR, [this](qf::Event& e) { onModuleLoadFailed(e); });
    // A code module refused (outside the application folder) is as unusable as a missing one.
    loader->on(qf::loader_event::SECURITY_ERROR, [this](qf::Event& e) { onModuleLoadFailed(e); });
    loader->on(qf::loader_event::UNCAUGHT_ERROR, [this](qf::Event& e) { onUncaughtError(e); });
  }
  stage_.addChildAt(loader, 0);
  loader->visible = false;
  debug("begin loading '" + *gameURL_ + "'");
  // The runtime gives every code module a domain of its own; no store
  // context shares the host's.
  if (context_->platform == PlatformType::IOS) debug("iOS platform");
  loader->load(*gameURL_, {});
}

void GameSession::placeModule(qf::DisplayObject& loader) {
  const ALSettings& settings = run_.settings;
  if (settings.is("stg", "noScaleBottomAlign") || settings.is("stg", "noScaleForced")) return;
  int width = stage_.stageWidth(), height = stage_.stageHeight();
  if (!centredModuleFits(width, height)) {
    run_.host.useExactScale = true;
    stage_.setScaleMode(qf::ScaleMode::ExactFit);
    return;
  }
  const qf::Rect& authored = run_.host.originalScreenRect;
  loader.x = (width - authored.width) / 2;
  loader.y = settings.is("aln", "top") ? height - authored.height : (height - authored.height) / 2;
  context_->yOffset = int(std::trunc(loader.y));
  debug("Y offset to center content:" + qf::formatNumber(loader.y));
}

void GameSession::onModuleLoaded(const std::shared_ptr<LocalLoader>& loader) {
  debug("Game Loaded successfully.");
  stage_.setFrameRate(loader->frameRate());
  std::shared_ptr<qf::Reflective> apiClass = loader->getDefinition(ApiProxy::API_CLASS_NAME);
  if (!apiClass) {
    // Such a module can never be shown or spoken to; say so rather than
    // leave an invisible module behind in silence.
    log_("[ERROR] game has no host API class: " + loader->path(), 2);
    giveUpOnGame();
    return;
  }
  {
    QFGameWrapper& host = run_.host;
    std::shared_ptr<qf::Reflective> gpu = loader->getDefinition(GPU_FRAMEWORK_CLASS);
    host.usesGpuFramework = gpu != nullptr;
    host.gpuFrameworkClass = gpu ? qf::Value(qf::Opaque::of<qf::Reflective>(gpu)) : qf::Value();
  }
  writeApiStatics(*apiClass);
  hostedGame_ = std::make_shared<int>(0);
  apiProxy_ = std::make_shared<ApiProxy>(apiClass, facade_.messageCallback(hostedGame_));
  writeDisplayFlags(*apiClass);
  std::shared_ptr<ApiProxy> proxy = apiProxy_;
  proxy->tellGameAPIReady();
  // The game may have quit inside its own ready listener.
  if (gameLoader_ != loader) return;
  if (!gameReadyReceived_) log_("The game is not ready yet: host messages are dropped until it calls gameReady.", 0);
  sendPlatformToGame(context_);
  // ... or on hearing its platform.
  if (gameLoader_ != loader) return;
  moduleStarting_ = false;
  loader->visible = true;
  if (auto& stats = run_.services.gameData) stats->logStat(services::IGameDataAPI::STAT_GAME_PLAY);
  if (run_.host.showGameStartAd) facade_.showAdvertisement("gameStart");
  if (run_.host.useExactScale && gameLoader_ == loader) stage_.setScaleMode(qf::ScaleMode::ExactFit);
}

void GameSession::writeApiStatics(qf::Reflective& apiClass) {
  apiClass.set("platform", context_->getPlatformName());
  apiClass.set("playerName", "Guest");
  std::shared_ptr<qf::Reflective> host = qf::asHostObject(facade_.shared_from_this());
  if (!apiClass.set("wrapperAPI", qf::Opaque::of<qf::Reflective>(host))) log_("Outdated Client API used", 0);
}

void GameSession::writeDisplayFlags(qf::Reflective& apiClass) {
  // The flags object is the module's own: it is not kept past this call.
  qf::Value config = apiClass.get("config");
  std::shared_ptr<qf::Reflective> flags = config.isOpaque() ? config.opaque().as<qf::Reflective>() : nullptr;
  if (!flags) {
    log_("This game is not using API v.2 or newer.  Configuration variables are not supported.", 0);
    log_("You may also get this error if you are not calling QFGAmeAPI.create within your games constructor class.", 0);
    log_("Please see documentation for example.", 0);
    debug("This game is not using API v.02 or newer.  Configuration variables are not supported.");
    debug("You may also get this error if you are not calling QFGAmeAPI.create within your games "
                         "constructor class. Please see documentation for example.");
    return;
  }
  const GameConfig& variables = run_.gameConfig;
  flags->set("showQuitButtons", variables.get("showQuitButtons") != "false");
  flags->set("showMoreGamesButtons", variables.get("showMoreGamesButtons") != "false");
  flags->set("showLeaderboardButtons", variables.get("showLeaderboardButtons") == "true");
}

void GameSession::onModuleLoadFailed(const qf::Event& e) {
  log_("[ERROR] could not load game:" + e.data.toString(), 2);
  giveUpOnGame();
}

void GameSession::onUncaughtError(const qf::Event& e) {
  // The runtime's errors carry their text only: no number, no stack.
  std::string line = "Uncaught error in game: " + e.data.toString();
  debug(line);
  // A game that fails in play keeps running; one that fails before its
  // handshake has ended never comes up.
  log_(line, moduleStarting_ ? 2 : 0);
  if (moduleStarting_) giveUpOnGame();
}

void GameSession::giveUpOnGame() {
  shutdownGame();
  controller_.onGameUnusable();
}

// ---- host messages and the unload ----

void GameSession::notifyGame(const std::string& event) {
  if (std::shared_ptr<ApiProxy> proxy = apiProxy_) proxy->notifyGame(event);
}

void GameSession::sendPlatformToGame(std::shared_ptr<AppContext> context) {
  std::shared_ptr<ApiProxy> proxy = apiProxy_;
  if (!proxy) throw std::logic_error("apiProxy is null");
  context_ = std::move(context);
  std::string platform = context_->getPlatformName();
  log_("Platform: " + platform, 0);
  proxy->apiClass()->set("platform", platform);
  proxy->notifyGame(GameWrapper::CMD_SET_PLATFORM);
}

void GameSession::shutdownGame() {
  if (showingSplash_) {
    // A splash still loading or counting leads to no module load.
    qf::Loop::instance().timers().cancelOwner(this);
    removeSplash();
    showingSplash_ = false;
  }
  if (!gameLoader_) return;
  moduleStarting_ = false;
  debug("shutting down game");
  // Everything is let go before the game hears of it, so a quit asked for
  // again from inside the game's own quitting finds nothing left to end.
  std::shared_ptr<LocalLoader> loader = std::move(gameLoader_);
  std::shared_ptr<ApiProxy> proxy = std::move(apiProxy_);
  gameURL_.reset();
  if (proxy) {
    proxy->notifyGame(GameWrapper::CONTAINER_GAME_QUITTING);
    proxy->dispose();
  }
  hostedGame_.reset();
  // Stops the module's code now; it is unmapped on a later turn, once no
  // call of it is left on the stack (this may well run inside one).
  loader->unloadAndStop();
  if (facade_.shutdownInGameAd()) debug("ad is shut down");
  loader->removeAllListeners();
  removeFromParent(*loader);
  // The framework probe belonged to that module.
  run_.host.usesGpuFramework = false;
  run_.host.gpuFrameworkClass = qf::Value();
  debug("events and variables cleared");
}

} // namespace host
