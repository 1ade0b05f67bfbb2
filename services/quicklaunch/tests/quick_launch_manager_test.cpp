// Quick launch with the lock-screen launcher simulated, a recording host
// port and overlay manager; the launcher's calls read back from the trace.
#include "services/quicklaunch/quick_launch_manager.hpp"

#include "recording_services.hpp"

#include "services/actions/action_manager.hpp"
#include "services/bridges/extension_context.hpp"

#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/native_extension.hpp"
#include "qf/stage.hpp"

#include <gtest/gtest.h>

namespace services {
namespace {

using Texts = std::vector<std::string>;
constexpr const char* LAUNCHER = "com.zpk.extensions.quicklaunch";

class QuickLaunchTest : public ::testing::Test {
protected:
  // Simulated extensions and process contexts belong to the process, not the fixture, so what an
  // earlier test left is dropped before a manager is made.
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    qf::clearSimulatedExtensions();
    forgetProcessContexts();
    recording.port->onStage = &stage;
  }
  void TearDown() override {
    // The manager goes first, while the stage that its destructor may take the button from still
    // exists.
    manager.reset();
    qf::clearSimulatedExtensions();
  }
  static void simulateLauncher() {
    qf::SimulatedExtension launcher{LAUNCHER, {}};
    for (const char* name : {"start", "showOptIn", "showSettings"}) launcher.functions[name] = {};
    qf::defineSimulatedExtension(std::move(launcher));
  }
  void start(std::optional<std::string> qui) {
    // Without a value the setting is left untouched, so the first start of a test sees it absent.
    if (qui) recording.settings->values["qui"] = *qui;
    manager = QuickLaunchManager::create(*recording.port, *recording.settings, recording.overlays, actions);
  }
  // The launcher's functions called so far, in order.
  Texts launcherCalls() const {
    Texts calls;
    // The prefix is 31 characters long. In a line beginning
    // "com.zpk.extensions.quicklaunch.start(" the bracket stands at 36, so substr(31, 5) gives
    // "start".
    std::string prefix = std::string(LAUNCHER) + ".";
    for (const std::string& line : trace.texts("native"))
      if (line.starts_with(prefix)) calls.push_back(line.substr(prefix.size(), line.find('(') - prefix.size()));
    return calls;
  }
  bool buttonShown() const { return manager->settingsButton() && manager->settingsButton()->parent() == &stage; }

  qf::trace::Capture trace;
  fakes::RecordingServices recording;
  ActionManager actions;
  qf::Stage stage{1024, 600};
  std::shared_ptr<QuickLaunchManager> manager;
};

TEST_F(QuickLaunchTest, WithoutTheSettingOrTheLauncherNothingAppearsAndNoLocationIsRaised) {
  simulateLauncher();
  // The launcher is present here and only the setting is wrong: absent at first, then a text other
  // than "true".
  for (std::optional<std::string> qui : {std::optional<std::string>(), std::optional<std::string>("yes")}) {
    start(qui);
    manager->checkOverlaysWithGameLocation("main_menu");
    EXPECT_FALSE(manager->active());
    EXPECT_EQ(stage.numChildren(), 0u);
  }
  // Now the reverse: the setting is right and the launcher is gone, so activate() is reached and
  // gives up.
  qf::clearSimulatedExtensions();
  forgetProcessContexts();
  start("true");
  manager->checkOverlaysWithGameLocation("main_menu");
  EXPECT_FALSE(manager->active());
  EXPECT_EQ(stage.numChildren(), 0u);
  EXPECT_TRUE(recording.calls.of("overlays").empty());
  EXPECT_TRUE(launcherCalls().empty());
  // Exactly one message, because the two earlier managers never got as far as looking for a
  // launcher.
  EXPECT_EQ(recording.calls.of("host.textDebug(QuickLaunchManager: no lock-screen launcher on this device)").size(),
            1u);
}

TEST_F(QuickLaunchTest, EveryMainMenuAsksForThePromptShowsTheButtonAndRaisesTheSettingsLocation) {
  simulateLauncher();
  start("true");
  // The launcher starts with the manager, before any game state arrives.
  EXPECT_EQ(launcherCalls(), Texts{"start"});
  manager->checkOverlaysWithGameLocation("main_menu");
  ASSERT_TRUE(buttonShown());
  EXPECT_EQ(manager->settingsButton()->x, 1024 - 72);
  EXPECT_EQ(manager->settingsButton()->y, 0);
  EXPECT_EQ(recording.calls.of("overlays"),
            Texts{"overlays.checkOverlaysWithGameLocation(showQuickLaunchSettingsOverlay)"});

  manager->checkOverlaysWithGameLocation("playing");
  EXPECT_FALSE(buttonShown());
  manager->checkOverlaysWithGameLocation("main_menu");
  EXPECT_TRUE(buttonShown());
  // Two main menus give two prompts; "playing" between them calls nothing, and returning to the
  // menu does not start the launcher again.
  EXPECT_EQ(launcherCalls(), (Texts{"start", "showOptIn", "showOptIn"}));
  EXPECT_EQ(recording.calls.of("overlays").size(), 2u);
}

TEST_F(QuickLaunchTest, TheButtonAndTheOverlaysActionBothOpenTheLaunchersSettings) {
  simulateLauncher();
  start("true");
  manager->checkOverlaysWithGameLocation("main_menu");
  // The button covers x from 952 to 1024 and y from 0 to 72, so (988, 36) is its centre.
  stage.pointerMove({1024 - 36, 36});
  stage.pointerPress({1024 - 36, 36});
  stage.pointerRelease({1024 - 36, 36});
  actions.doAction("showQuickLaunchSettings");
  // The first "showSettings" comes from the click and the second from the action.
  EXPECT_EQ(launcherCalls(), (Texts{"start", "showOptIn", "showSettings", "showSettings"}));
  EXPECT_TRUE(actions.isHandled("showQuickLaunchSettings"));
}

TEST_F(QuickLaunchTest, TheButtonKeepsThePlaceItTookAtCreation) {
  simulateLauncher();
  // With NoScale the stage's width follows the window. The button is made at 1280, so x is 1208,
  // and the later change to 800 must not move it.
  stage.setScaleMode(qf::ScaleMode::NoScale);
  stage.setWindowSize(1280, 720);
  start("true");
  stage.setWindowSize(800, 480);
  manager->checkOverlaysWithGameLocation("main_menu");
  EXPECT_EQ(manager->settingsButton()->x, 1280 - 72);
}

} // namespace
} // namespace services
