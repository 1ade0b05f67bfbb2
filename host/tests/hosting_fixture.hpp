#pragma once
// A single-game controller on a stage of its own, hosting the recording
// fixture games (tests/fixtures/games) from their application folder, with
// recording fakes for every service. What the game heard and did is read
// back from the trace, what the services heard from the fakes.
#include "recording_services.hpp"

#include "host/core/app_context.hpp"
#include "host/controllers/app_controller.hpp"
#include "host/core/game_config.hpp"
#include "host/core/host_services.hpp"
#include "host/core/qf_game_wrapper.hpp"
#include "host/core/settings.hpp"

#include "qf/application.hpp"
#include "qf/files.hpp"
#include "qf/input_events.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/loader.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace host {

inline std::string setting(const std::string& key, const std::string& value) {
  return "<text lang=\"" + key + "\">" + value + "</text>";
}

// The fakes in the host's slots, as the start-up would have filled them
// before its delayed part: no game services yet, no mediation.
inline HostServices servicesOf(fakes::RecordingServices& f) {
  HostServices s;
  s.interstitialAdManager = f.interstitialAdManager;
  s.rewardAdManager = f.rewardAdManager;
  s.banner = [&f](qf::Stage&, const services::StoreContextInfo&, const std::string& gameId) {
    return f.makeBanner(gameId);
  };
  s.overlays = f.overlays;
  s.retention = f.retention;
  s.quickLaunch = f.quickLaunch;
  s.coins = f.coins;
  s.gameData = f.gameData;
  s.sharing = f.sharing;
  s.notifications = f.notifications;
  s.deviceStore = f.deviceStore;
  s.tracking = f.tracking;
  s.fileStorage = f.fileStorage;
  return s;
}

class HostingTest : public ::testing::Test {
protected:
  void TearDown() override { reset(); }

  // Ends the hosting and everything the run set, so a table's next case starts afresh.
  void reset() {
    controller.reset();
    settle();
    EXPECT_EQ(qf::Loader::openCodeModules(), 0u) << "a module outlived its hosting";
    qf::Application::instance().activate();
    qf::Application::instance().keepAwake = true;
    settings = {};
    gameConfig = {};
    services = {};
    hostObject->orientation = "unknown";
    hostObject->originalScreenRect = {};
    hostObject->renderMode = "cpu";
    qf::test_hooks::resetFiles();
    qf::Loop::instance().useManualClock();
    capture.clear();
    fake.reset();
  }

  // Settings as the descriptor gives them; the desktop store context unless another is named.
  void start(const std::string& descriptorSettings = "", std::shared_ptr<AppContext> context = nullptr) {
    qf::Files::setApplicationFolder(std::filesystem::current_path() / "games-app");
    ASSERT_TRUE(settings.loadXML("<application><id>com.test.host</id><description>" + descriptorSettings +
                                 "</description></application>"));
    for (auto& [name, value] : GameConfig::parseVariables(settings.getSetting("var").value_or("")))
      gameConfig.set(name, value);
    hostObject->originalScreenRect = {0, 0, 1024, 600};
    qf::Application::instance().keepAwake = true;
    hostObject->initialOrientation = stage.orientation;
    hostObject->show3rdPartyWithInternal = settings.is("gas", "true");
    ctx = context ? context : AppContext::desktopContext(storeNeeds());
    ctx->skipSplash = settings.is("spl", "false");
    ctx->wrapperTapToResume = settings.is("tap", "true");
    fake = std::make_unique<fakes::RecordingServices>();
    services = servicesOf(*fake);
    controller = std::make_shared<SingleAppController>(needs());
    settle();
  }

  // What the start-up would hand the run's parts.
  HostRun run() { return {*hostObject, settings, gameConfig, services, hostObject->debugSink()}; }
  ControllerNeeds needs(bool consoleRequested = false) { return {run(), stage, ctx, servers, consoleRequested}; }
  StoreContextNeeds storeNeeds() { return {{services, hostObject->debugSink()}, settings, servers}; }

  // Loads the module and runs through the splash to its handshake.
  void host(const std::string& module) {
    controller->loadGame(module);
    advance(GameSession::SPLASH_MS + 1);
  }

  GameWrapper& wrapper() { return *controller->gameWrapper; }
  HostFacade& facade() { return wrapper().facade(); }
  // The game services the delayed start-up would have set.
  void useGameServices() { services.gameServicesAPI = fake->gameServices; }
  // What the services heard, in order, since the last clear.
  const std::vector<std::string>& heard() const { return fake->calls.calls(); }
  std::vector<std::string> heard(const std::string& prefix) const { return fake->calls.of(prefix); }
  void advance(std::int64_t ms) { qf::Loop::instance().advance(ms); }
  // Work posted for later turns (the close of an unloaded module among it).
  void settle() {
    for (int i = 0; i < 20 && qf::Loop::instance().hasPostedWork(); ++i) qf::Loop::instance().runOnce();
  }

  // A tap on the game's (or the host's) object of that name.
  void tap(const std::string& name) {
    auto target = stage.findByName(name);
    ASSERT_TRUE(target) << name;
    target->dispatchEvent(qf::MouseEvent(qf::MouseEvent::CLICK, true, 0, 0, 0, 0));
  }
  // Whether the host consumed the key.
  bool pressBack() {
    qf::KeyboardEvent key(qf::KeyboardEvent::KEY_DOWN, qf::key::BACK, 0);
    stage.dispatchEvent(key);
    return key.isDefaultPrevented();
  }

  // The game's messages in order: a "qfLog" as its text, any other as its type.
  std::vector<std::string> fromGame() const {
    std::vector<std::string> out;
    for (const std::string& line : capture.texts("game>host")) {
      std::string type = line.substr(0, line.find(' '));
      if (type != GameWrapper::CMD_LOG) {
        out.push_back(type);
        continue;
      }
      std::size_t open = line.find("[\"");
      out.push_back(line.substr(open + 2, line.size() - open - 4));
    }
    return out;
  }
  std::vector<std::string> toGame() const { return capture.texts("host>game"); }
  bool logged(const std::string& category, const std::string& text) const { return capture.contains(category, text); }
  long count(const std::string& category, const std::string& text) const {
    auto lines = capture.texts(category);
    return std::count(lines.begin(), lines.end(), text);
  }

  qf::trace::Capture capture;
  // Every server on its placeholder unless a test points it somewhere.
  services::ServerAddresses servers;
  qf::Stage stage{1024, 600};
  // What the start-up owns for a run.
  std::shared_ptr<QFGameWrapper> hostObject = qf::make<QFGameWrapper>(nullptr);
  ALSettings settings;
  GameConfig gameConfig;
  HostServices services;
  std::shared_ptr<AppContext> ctx;
  std::shared_ptr<SingleAppController> controller;
  std::unique_ptr<fakes::RecordingServices> fake;
};

} // namespace host
