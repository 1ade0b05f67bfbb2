// The falling-blocks module's entry point: its frame rate and size, the
// root with the services it makes at start-up, and the host API class.
// The root reaches the host only through this module's copy of the API.
#include "animated_play_screen.hpp"
#include "main.hpp"
#include "resource_manager.hpp"
#include "runtime_services.hpp"

#include "fallingblocks/logic/game_const.hpp"
#include "qfgameapi/QFGameAPI.hpp"

#include "qf/events.hpp"
#include "qf/loop.hpp"
#include "qf/module.hpp"
#include "qf/random.hpp"
#include "qf/stage.hpp"

namespace fallingblocks {
namespace {

using QF_HOSTAPI_NS::QFGameAPI;
using QF_HOSTAPI_NS::QFGameEvent;

// Lets Main ask the host for its more-games page or to quit without knowing the host API class.
class ApiLink final : public HostLink {
public:
  void showMoreGames() override { QFGameAPI::showMoreGames(); }
  void requestQuit() override { QFGameAPI::requestQuit(); }
};

// The module's root: the front end's Main, hooked to the host when it
// reaches the stage, driven by the stage's frames.
class Root final : public qf::Sprite {
public:
  explicit Root(std::shared_ptr<const ResourceManager> resources)
      : main_(std::make_shared<Main>(MainPorts{resources, [resources] {
                                                 // The services are made when Main calls this, not
                                                 // while the root is built. The lambda holds its own
                                                 // share of resources, so they are still there at
                                                 // that time.
                                                 return makeRuntimeServices(*resources, Storage::openStore(),
                                                                            qf::systemLanguage(), qf::Random::global());
                                               },
                                               [this](const PlayScreenContext& context) {
                                                 // Screens come and go, but they share the root's one
                                                 // cache, passed by reference.
                                                 return makeAnimatedPlayScreen(context, combos_);
                                               },
                                               link_,
                                               [] { return double(qf::Loop::instance().clock().nowMs()); }})) {
    name = "fallingblocks";
    addChild(main_);
    // The host link needs a stage. If the root is already on one, no added event will follow for
    // it, so hooking up happens here; otherwise it waits for the event.
    if (onStage()) hookUp();
    else on(qf::Event::ADDED_TO_STAGE, [this](qf::Event&) { hookUp(); });
    on(qf::Event::ENTER_FRAME, [this](qf::Event&) { main_->frame(); });
  }
  const char* className() const override { return "FallingBlocksRoot"; }

private:
  void hookUp() {
    // Being added to a stage again must not create a second API object or register the listeners
    // twice.
    if (api_) return;
    main_->showSplash(*stage());
    api_ = QFGameAPI::create(stage(), std::string(GameConst::GAME_ID));
    // Container readiness is heard on this API instance; the events below are heard on the class
    // itself.
    api_->addEventListener(QFGameEvent::CONTAINER_READY, [this](qf::Event&) { main_->onContainerReady(); });
    QFGameAPI::addEventListener(QFGameEvent::MORE_GAMES_SHOWING, [this](qf::Event&) { main_->onMoreGamesShowing(); });
    QFGameAPI::addEventListener(QFGameEvent::MORE_GAMES_DISMISSED,
                                [this](qf::Event&) { main_->onMoreGamesDismissed(); });
    QFGameAPI::addEventListener(QFGameEvent::GAME_PAUSING, [this](qf::Event&) { main_->onGamePausing(); });
    QFGameAPI::addEventListener(QFGameEvent::GAME_RESUMED, [this](qf::Event&) { main_->onGameResumed(); });
    QFGameAPI::addEventListener(QFGameEvent::GAME_QUITTING, [this](qf::Event&) { main_->onGameQuitting(); });
    // Announced last, when the listeners above are in place to hear what the host sends in reply.
    QFGameAPI::gameReady();
  }

  // link_ and combos_ stand before main_ because Main is given the link and a factory that uses
  // the cache: they are built first and destroyed after it.
  ApiLink link_;
  ComboCache combos_;
  std::shared_ptr<Main> main_;
  std::shared_ptr<QF_HOSTAPI_NS::QFGameAPI> api_;
};

} // namespace
} // namespace fallingblocks

QF_MODULE_ENTRY {
  exports.frameRate = 30;
  exports.width = fallingblocks::Main::SCREEN_WIDTH;
  exports.height = fallingblocks::Main::SCREEN_HEIGHT;
  exports.createRoot = [](const qf::ModuleContext& ctx) -> qf::DisplayObject::Ptr {
    // One resource manager over the module's library, shared as const by the root and its service
    // factory.
    auto resources = std::make_shared<const fallingblocks::ResourceManager>(ctx.library);
    return std::make_shared<fallingblocks::Root>(resources);
  };
  QF_HOSTAPI_NS::registerApiClass(exports.classes);
}
