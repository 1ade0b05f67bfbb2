// Hosting real game modules: the splash, placement, the handshake in either
// order, the modules that fail, and quitting from inside the game's own call.
#include "hosting_fixture.hpp"

#include "host/controllers/multi_app_controller.hpp"

#include "qf/bitmap.hpp"

using namespace host;

namespace {

using Heard = std::vector<std::string>;

class GameHostingTest : public HostingTest {};

TEST_F(GameHostingTest, TheGameReadyFirstHearsTheHostInsideItsReadyListenerInEveryEdition) {
  // The modules differ in what they can be told. One without configuration variables reports just
  // its platform and player, and `configured` is false for it.
  struct Case {
    const char* module;
    Heard heard;
    bool configured;
  } cases[] = {
      {"game_full.qfm",
       {"ready platform=desktop player=Guest quit=true more=true board=false", "qfGameReady", "got qfwSetPlatform"},
       true},
      {"game_trimmed.qfm",
       {"ready platform=desktop player=Guest quit=true more=true board=false", "qfGameReady", "got qfwSetPlatform"},
       true},
      {"game_early.qfm", {"ready platform=desktop player=Guest", "qfGameReady", "got qfwSetPlatform"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    start(setting("spl", "false"));
    host(c.module);
    EXPECT_EQ(fromGame(), c.heard);
    // The notice must appear exactly when the module takes no configuration, so a configured game
    // that logs it fails as well.
    EXPECT_EQ(logged("log", "This game is not using API v.2 or newer.  Configuration variables are not supported."),
              !c.configured);
    ASSERT_TRUE(wrapper().gameLoader());
    EXPECT_TRUE(wrapper().gameLoader()->visible);
    wrapper().shutdownGame();
    reset();
  }
}

TEST_F(GameHostingTest, DisplayFlagsTakeOnlyTheExactTexts) {
  // The variable holds name,value pairs parted by bars. With none given the game sees quit=true,
  // more=true and board=false. A value in another case, such as "FALSE", or with a space before
  // it, such as " true", is not recognised and leaves that default standing.
  struct Case {
    const char* var;
    const char* flags;
  } cases[] = {
      {"", "quit=true more=true board=false"},
      {"showQuitButtons,false|showMoreGamesButtons,false|showLeaderboardButtons,true", "quit=false more=false board=true"},
      {"showQuitButtons,FALSE|showMoreGamesButtons,False|showLeaderboardButtons,True", "quit=true more=true board=false"},
      {"showLeaderboardButtons, true", "quit=true more=true board=false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.var);
    start(setting("spl", "false") + setting("var", c.var));
    host("game_full.qfm");
    // Calling front() on an empty list is undefined, so a game that said nothing has to stop the
    // test here.
    ASSERT_FALSE(fromGame().empty());
    EXPECT_EQ(fromGame().front(), std::string("ready platform=desktop player=Guest ") + c.flags);
    wrapper().shutdownGame();
    reset();
  }
}

TEST_F(GameHostingTest, TheHostReadyFirstIsAnsweredInsideTheGamesLaterReadyCall) {
  start(setting("spl", "false"));
  host("game_late.qfm");
  // The platform notice came before the game was ready, and was dropped.
  EXPECT_EQ(toGame(), Heard{"qfSetPlatform [0]"});
  EXPECT_EQ(fromGame(), Heard{});
  EXPECT_TRUE(logged("log", "The game is not ready yet: host messages are dropped until it calls gameReady."));
  tap("btn_ready");
  // There is no "got qfwSetPlatform" at the end: the notice that was dropped earlier is not sent
  // again once the game is ready.
  EXPECT_EQ(fromGame(), (Heard{"ready platform=desktop player=Guest quit=true more=true board=false", "qfGameReady"}));
  // A deactivation is an easy message to provoke, and its arrival shows that the host's messages
  // now get through.
  qf::Application::instance().deactivate();
  EXPECT_EQ(fromGame().back(), "got qfwGamePausing");
}

TEST_F(GameHostingTest, TheSplashShowsOnItsBackgroundForItsTimeUnlessSkipped) {
  // The colour may be written in hex or decimal, so "255" gives blue, 0x0000FF. A text that is no
  // number falls back to black, the same as no setting.
  struct Case {
    std::string settings;
    std::optional<std::uint32_t> background; // none: no splash
  } cases[] = {
      {"", 0x000000},
      {setting("bgc", "0xFF0000"), 0xFF0000},
      {setting("bgc", "255"), 0x0000FF},
      {setting("bgc", "crimson"), 0x000000},
      {setting("spl", "false"), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    start(c.settings);
    controller->loadGame("game_full.qfm");
    settle();
    EXPECT_EQ(wrapper().showingSplash(), c.background.has_value());
    if (c.background) {
      EXPECT_EQ(stage.snapshot()->getPixel(3, 3), *c.background);
      EXPECT_TRUE(stage.getChildByName("splash"));
      // Stops one millisecond before the splash ends, so the next one marks the exact moment at
      // which the splash leaves and the module may load.
      advance(GameSession::SPLASH_MS - 1);
      EXPECT_FALSE(wrapper().gameLoader()) << "the module waits for the splash";
      advance(1);
      EXPECT_FALSE(stage.getChildByName("splash"));
      EXPECT_FALSE(stage.getChildByName("splashBackground"));
    }
    settle();
    // The three lines are the ready report, the qfGameReady request and the platform notice, so
    // the handshake was completed.
    EXPECT_EQ(fromGame().size(), 3u) << "the module came up";
    wrapper().shutdownGame();
    reset();
  }
}

TEST_F(GameHostingTest, ShuttingDownDuringTheSplashLoadsNoModule) {
  start();
  controller->loadGame("game_full.qfm");
  advance(1000);
  wrapper().shutdownGame();
  EXPECT_FALSE(wrapper().showingSplash());
  EXPECT_FALSE(stage.getChildByName("splashBackground"));
  // Waits a whole splash time more, past the moment when the module would have loaded. A splash
  // timer that survived the shutdown would show itself here.
  advance(GameSession::SPLASH_MS);
  EXPECT_FALSE(wrapper().gameLoader());
  EXPECT_FALSE(logged("log", "Load game..."));
}

TEST_F(GameHostingTest, AModuleIsCentredOnStagesNearItsSizeElseTheStageFits) {
  // The module is 1024x600. At a height of 590 it is centred at (590 - 600) / 2 = -5, while "top"
  // moves it by the whole difference, -10. A height of 580 is the last one centred, also at -10;
  // one pixel less and the stage is fitted exactly instead, with the module at 0,0. A stage of
  // 1280x800 is too far off as well. noScaleBottomAlign keeps the module at 0 without fitting.
  struct Case {
    int width, height;
    std::string settings;
    double x, y;
    bool exactFit;
  } cases[] = {
      {1024, 600, "", 0, 0, false},       {1024, 590, "", 0, -5, false},
      {1024, 590, setting("aln", "top"), 0, -10, false}, {1024, 580, "", 0, -10, false},
      {1024, 579, "", 0, 0, true},        {1280, 800, "", 0, 0, true},
      {1024, 590, setting("stg", "noScaleBottomAlign"), 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + c.settings);
    stage.setContentSize(c.width, c.height);
    // The stage and the host object carry over from the previous case, which may have switched
    // both to exact fitting. They are put back before the start so that this case's own choice is
    // what gets measured.
    stage.setScaleMode(qf::ScaleMode::ShowAll);
    hostObject->useExactScale = false;
    start(setting("spl", "false") + c.settings);
    host("game_full.qfm");
    ASSERT_TRUE(wrapper().gameLoader());
    EXPECT_EQ(wrapper().gameLoader()->x, c.x);
    EXPECT_EQ(wrapper().gameLoader()->y, c.y);
    // The context gets the same vertical shift as the module, as a whole number.
    EXPECT_EQ(ctx->yOffset, int(c.y));
    EXPECT_EQ(stage.scaleMode() == qf::ScaleMode::ExactFit, c.exactFit);
    EXPECT_EQ(hostObject->useExactScale, c.exactFit);
    wrapper().shutdownGame();
    reset();
  }
}

TEST_F(GameHostingTest, AModuleThatFailsLeavesTheHostRunningAndSaysWhy) {
  // `why` is just the beginning of the expected line, since some messages go on with details of
  // the failure. A game that is merely not ready counts as usable: it stays loaded, with a log
  // line and no error.
  struct Case {
    const char* module;
    const char* category;
    std::string why;
    bool usable;
  } cases[] = {
      {"game_throws.qfm", "error", "Uncaught error in game: the ready listener failed", false},
      {"game_never_ready.qfm", "log", "The game is not ready yet: host messages are dropped until it calls gameReady.",
       true},
      {"game_without_api.qfm", "error", "[ERROR] game has no host API class: ", false},
      {"game_text.qfm", "error", "[ERROR] could not load game:cannot load module game_text.qfm: ", false},
      {"game_missing.qfm", "error", "[ERROR] could not load game:Error #2035: URL Not Found. URL: game_missing.qfm",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    start(setting("spl", "false"));
    host(c.module);
    auto all = capture.lines();
    auto why = std::find_if(all.begin(), all.end(),
                            [&](auto& l) { return l.category == c.category && l.text.rfind(c.why, 0) == 0; });
    // Without this stop, a missing message would leave the end iterator to be compared with the
    // shutdown line below.
    ASSERT_NE(why, all.end());
    // An unusable game is shut down after its error, and nothing of it is left.
    auto shutdown = std::find_if(all.begin(), all.end(), [](auto& l) { return l.text == "shutting down game"; });
    EXPECT_EQ(shutdown != all.end(), !c.usable);
    if (!c.usable) {
      // The reason must be logged before the shutdown starts, so that the log reads as cause and
      // then effect.
      EXPECT_LT(why, shutdown);
    }
    EXPECT_EQ(bool(wrapper().gameLoader()), c.usable);
    EXPECT_EQ(bool(stage.getChildByName("gameErrorPanel")), !c.usable);
    EXPECT_EQ(controller->runFailed(), !c.usable);
    // The lifecycle still runs, and the hosting still ends cleanly.
    qf::Application::instance().deactivate();
    qf::Application::instance().activate();
    advance(AppController::RESUME_DELAY_MS);
    // An unusable game has been shut down already, so for those cases this is a second call, which
    // must do no harm.
    wrapper().shutdownGame();
    EXPECT_FALSE(wrapper().gameLoader());
    // Modules are closed on a later turn of the loop, so the count of open ones is meaningful only
    // after it has settled.
    settle();
    EXPECT_EQ(qf::Loader::openCodeModules(), 0u);
    reset();
  }
}

TEST_F(GameHostingTest, ASingleGameBuildWithoutAUsableGameOffersOnlyAWayOut) {
  start(setting("spl", "false"));
  host("game_without_api.qfm");
  auto panel = stage.getChildByName("gameErrorPanel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(stage.getChildIndex(panel.get()), int(stage.numChildren()) - 1) << "the panel lies on top";
  // The bounds are taken in the stage's coordinates, where 512,300 is the middle of 1024x600. The
  // tolerance of 20 allows for artwork that is not quite even about its centre.
  auto bounds = stage.findByName("panel")->getBounds(&stage);
  EXPECT_NEAR(bounds.x + bounds.width / 2, 512, 20) << "centred";
  EXPECT_NEAR(bounds.y + bounds.height / 2, 300, 20) << "centred";
  // The failure alone must not end the run; it goes on until the button on the panel is tapped.
  EXPECT_FALSE(logged("app", "exit 0"));
  tap("btnQuit");
  settle();
  EXPECT_EQ(heard("tracking.trackCustomEvent"), Heard{"tracking.trackCustomEvent(GameQuit)"});
  EXPECT_TRUE(logged("app", "exit 0")) << "the run's own end; the host makes its code a failure";
  EXPECT_TRUE(controller->runFailed());
}

TEST_F(GameHostingTest, APickerBuildIsLeftWithNothingOfAnUnusableGame) {
  start(setting("spl", "false"));
  auto multi = std::make_shared<MultiAppController>(stage, QFGameWrapper::originalScreenRect, ctx, servers);
  // The fixture's single-game controller gives way to the picker's, so a panel or a failed run
  // seen below could come from the picker's alone.
  controller.reset();
  multi->loadGame("game_throws.qfm");
  advance(1);
  settle();
  EXPECT_FALSE(multi->gameWrapper->gameLoader());
  EXPECT_FALSE(multi->gameWrapper->apiProxy());
  // A single-game build would show the panel and count the run as failed. Here the player can
  // still pick another game, so neither may happen.
  EXPECT_FALSE(stage.getChildByName("gameErrorPanel"));
  EXPECT_FALSE(multi->runFailed());
  EXPECT_EQ(qf::Loader::openCodeModules(), 0u);
  // The next game loads as if nothing had happened.
  multi->loadGame("game_full.qfm");
  advance(1);
  EXPECT_TRUE(multi->gameWrapper->gameLoader() && multi->gameWrapper->gameLoader()->visible);
  multi->gameWrapper->shutdownGame();
  // Let go of inside the test body, while the stage and the context it was made with still exist.
  multi.reset();
}

TEST_F(GameHostingTest, AGameThatQuitsInsideItsOwnCallIsDisposedAndUnmappedOnceItReturns) {
  start(setting("spl", "false"));
  host("game_full.qfm");
  tap("btn_quit");
  EXPECT_EQ(fromGame().back(), "got qfwGameQuitting");
  EXPECT_EQ(toGame().back(), "qfwGameQuitting [0]");
  // The module itself logs this once its quit request has returned, so the game was disposed of
  // during the call and its listeners were already gone.
  EXPECT_EQ(capture.texts("fixture"), Heard{"quit returned, listeners left 0"});
  EXPECT_FALSE(wrapper().apiProxy());
  EXPECT_FALSE(wrapper().gameLoader());
  EXPECT_EQ(heard("tracking"), (Heard{"tracking.trackCustomEvent(GameQuit)", "tracking.endSession()"}));
  EXPECT_FALSE(logged("app", "exit 0")) << "the run ends only after the module is closed";
  // The wrapper has dropped the game by now, but the module's code has to stay mapped while a call
  // into it may still be on the stack. The unloading therefore waits for a later turn, and the
  // exit waits for the unloading.
  EXPECT_FALSE(logged("module", "unload game_full.qfm mapping gone"));
  settle();
  EXPECT_TRUE(logged("module", "unload game_full.qfm mapping gone"));
  EXPECT_EQ(qf::Loader::openCodeModules(), 0u);
  EXPECT_TRUE(logged("app", "exit 0"));
  // Nothing reaches the game any more, and a second shutdown does nothing.
  std::size_t sent = toGame().size();
  wrapper().notifyGame(GameWrapper::CONTAINER_GAME_PAUSING);
  wrapper().shutdownGame();
  EXPECT_EQ(toGame().size(), sent);
  EXPECT_EQ(count("debug", "shutting down game"), 1);
}

TEST_F(GameHostingTest, ThePlatformCanBeSentOnlyOverACompletedHandshake) {
  start(setting("spl", "false"));
  // Sending the platform without a game is a caller's error and throws, whereas an ordinary
  // notice, as on the next line, is quietly dropped.
  EXPECT_THROW(wrapper().sendPlatformToGame(ctx), std::logic_error);
  wrapper().notifyGame(GameWrapper::CONTAINER_GAME_PAUSING);
  EXPECT_TRUE(toGame().empty());
  host("game_full.qfm");
  // A context other than the run's own is sent, so the value read back from the game's API class
  // must come from this call and not from the handshake.
  wrapper().sendPlatformToGame(AppContext::amazonContext(servers));
  EXPECT_EQ(fromGame().back(), "got qfwSetPlatform");
  EXPECT_EQ(wrapper().apiProxy()->apiClass()->get("platform"), qf::Value("amazon"));
}

TEST_F(GameHostingTest, AGameThatQuitsOnHearingItsPlatformIsNotCountedAsPlayed) {
  start(setting("spl", "false"));
  // This game asks to quit while it is still handling the platform notice, so the wrapper's game
  // is gone by the time the host carries on from sending it.
  host("game_quits_on_platform.qfm");
  EXPECT_EQ(toGame().back(), "qfwGameQuitting [0]");
  EXPECT_FALSE(wrapper().gameLoader());
  // Whatever follows the notice must look again whether a game is still there. A stat logged
  // without that check would appear here.
  EXPECT_TRUE(heard("gameData.logStat").empty()) << "a game-play stat for a game that is gone";
  // The quit came from inside the game's own call, so its module closes only after the loop has
  // turned.
  settle();
  EXPECT_EQ(qf::Loader::openCodeModules(), 0u);
}

} // namespace
