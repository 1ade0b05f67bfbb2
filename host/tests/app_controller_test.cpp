// The controller between the application's lifecycle and a hosted game:
// pause and resume, the tap cover, the back key and the more-games page.
#include "hosting_fixture.hpp"

#include "host/controllers/more_games_shim.hpp"
#include "qf/web_view.hpp"

using namespace host;

namespace {

using Heard = std::vector<std::string>;

class AppControllerTest : public HostingTest {
protected:
  // Starts a run without a splash and brings the full game up, then empties both records. The
  // handshake's own lines are gone by then, so a test's expectations begin with its first action.
  // Further settings are appended to the one that skips the splash.
  void hostGame(const std::string& settings = "") {
    start(setting("spl", "false") + settings);
    host("game_full.qfm");
    capture.clear();
    fake->calls.clear();
  }
  static void deactivate() { qf::Application::instance().deactivate(); }
  static void activate() { qf::Application::instance().activate(); }
};

TEST_F(AppControllerTest, OnePauseForADeactivationAndOneResume250msAfterTheActivation) {
  hostGame();
  activate();
  EXPECT_TRUE(fromGame().empty()) << "an activation without a deactivation sends nothing";
  deactivate();
  // The repeat must not reach the game, which is why a single pause is expected below.
  deactivate();
  activate();
  EXPECT_EQ(fromGame(), Heard{"got qfwGamePausing"});
  // One millisecond short of the delay nothing may have been sent; the single millisecond after it
  // brings the resume.
  advance(AppController::RESUME_DELAY_MS - 1);
  EXPECT_EQ(fromGame(), Heard{"got qfwGamePausing"});
  advance(1);
  EXPECT_EQ(fromGame(), (Heard{"got qfwGamePausing", "got qfwGameResumed"}));
  EXPECT_EQ(heard(), (Heard{"tracking.trackCustomEvent(GameDeactivate)", "overlays.onActivate()"}));
  EXPECT_TRUE(facade().packagesRecheckDue());
}

TEST_F(AppControllerTest, ADeactivationWithinTheDelayCancelsThePendingResume) {
  hostGame();
  deactivate();
  activate();
  advance(AppController::RESUME_DELAY_MS - 1);
  deactivate();
  // Ten times the delay is long enough to show that the pending resume was cancelled and not
  // merely put off.
  advance(10 * AppController::RESUME_DELAY_MS);
  EXPECT_EQ(fromGame(), Heard{"got qfwGamePausing"}) << "no resume in the background, no second pause";
  // A full cycle after the cancelled one shows that the cancelling left nothing behind: the next
  // activation resumes as usual, and the next deactivation pauses again.
  activate();
  advance(AppController::RESUME_DELAY_MS);
  deactivate();
  activate();
  advance(AppController::RESUME_DELAY_MS);
  EXPECT_EQ(fromGame(), (Heard{"got qfwGamePausing", "got qfwGameResumed", "got qfwGamePausing",
                               "got qfwGameResumed"}));
}

TEST_F(AppControllerTest, TheTapCoverHoldsTheResumeUntilItIsTapped) {
  // Only the exact text "true" asks for the cover, so "True" leaves the plain timed resume. The
  // scale setting noScaleForced switches the cover off even where it was asked for.
  struct Case {
    std::string settings;
    bool cover;
  } cases[] = {
      {setting("tap", "true"), true},
      {setting("tap", "True"), false},
      {setting("tap", "true") + setting("stg", "noScaleForced"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    hostGame(c.settings);
    deactivate();
    activate();
    advance(AppController::RESUME_DELAY_MS);
    auto cover = stage.getChildByName("resumeOverlaySprite");
    // Both kinds of case have waited out the delay here: with a cover the resume is still held
    // back, without one it has already been sent.
    EXPECT_EQ(bool(cover), c.cover);
    if (c.cover) {
      EXPECT_EQ(stage.getChildIndex(cover.get()), int(stage.numChildren()) - 1) << "the cover lies on top";
      EXPECT_EQ(fromGame(), Heard{"got qfwGamePausing"});
      // Paused again under the cover: the game, still paused, hears nothing; the
      // same cover comes back, and one tap resumes once.
      deactivate();
      // No time is advanced after this activation, so the cover has to be there without a second
      // wait for the delay.
      activate();
      EXPECT_EQ(stage.getChildByName("resumeOverlaySprite"), cover);
      EXPECT_EQ(fromGame(), Heard{"got qfwGamePausing"});
      tap("resumeOverlaySprite");
      EXPECT_FALSE(stage.getChildByName("resumeOverlaySprite"));
    }
    EXPECT_EQ(fromGame().back(), "got qfwGameResumed");
    // Counted over the whole case, so a resume sent by the timer as well as by the tap would show
    // up as two.
    EXPECT_EQ(count("game>host", "qfLog com.quillfern.game_full [\"got qfwGameResumed\"]"), 1);
    reset();
  }
}

TEST_F(AppControllerTest, TheGamesOwnPauseAndResumeAreAnsweredBeforeItsRequestReturns) {
  hostGame();
  tap("btn_pause");
  tap("btn_resume");
  // The pausing notice stands between the game's request and "pause returned", which shows that
  // the host answered from inside the call and not on a later turn.
  EXPECT_EQ(fromGame(), (Heard{"qfRequestPauseGame", "got qfwGamePausing", "pause returned", "qfRequestResumeGame",
                               "got qfwGameResumed"}));
  EXPECT_EQ(heard("rewardAdManager"), (Heard{"rewardAdManager.pause()", "rewardAdManager.resume()"}));
}

TEST_F(AppControllerTest, TheBackKeyClosesThePageOrGoesToTheGameOrToThePlatform) {
  // The taps run in order before the key is pressed. Tapping btn_backkey makes the game claim the
  // key; without it the key goes unconsumed and keepAwake ends up false.
  struct Case {
    const char* name;
    std::vector<const char*> taps;
    bool consumed;
    Heard heard;
    bool keepAwake;
  } cases[] = {
      {"game left it to the platform", {}, false, {}, false},
      {"game handles it", {"btn_backkey"}, true, {"got qfUserPressedBackButton"}, true},
      // The open page takes the key before the game does.
      {"after more games", {"btn_backkey", "btn_moregames"}, true,
       {"qfRequestShowMoreGames", "got qfwMoreGamesShowing", "got qfwMoreGamesDismissed"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hostGame();
    for (const char* name : c.taps) tap(name);
    EXPECT_EQ(pressBack(), c.consumed);
    // In the last case the game has claimed the key too, yet hears nothing of it: closing the page
    // uses the key up.
    EXPECT_EQ(fromGame(), c.heard);
    EXPECT_EQ(qf::Application::instance().keepAwake, c.keepAwake);
    EXPECT_FALSE(controller->isShowingMoreGames());
    reset();
  }
}

TEST_F(AppControllerTest, TheBackKeyBeforeTheHandshakeIsLeftToThePlatform) {
  start();
  controller->loadGame("game_full.qfm");
  settle();
  // The case means something only while the splash is up and no game has answered yet. Unlike a
  // key that a running game leaves alone, this one must not touch keepAwake.
  ASSERT_TRUE(wrapper().showingSplash());
  EXPECT_FALSE(pressBack());
  EXPECT_TRUE(qf::Application::instance().keepAwake);
}

TEST_F(AppControllerTest, TheSimulatedBackButtonActsLikeTheKey) {
  hostGame();
  tap("btn_backkey");
  controller->simulateBackButton();
  EXPECT_EQ(fromGame(), Heard{"got qfUserPressedBackButton"});
}

TEST_F(AppControllerTest, TheMoreGamesPageStaysOpenUntilItsCloseCommandAndOneOpensAtATime) {
  hostGame();
  tap("btn_moregames");
  tap("btn_moregames");
  EXPECT_EQ(fromGame(), (Heard{"qfRequestShowMoreGames", "got qfwMoreGamesShowing", "qfRequestShowMoreGames"}))
      << "a second request while the page is open changes nothing";
  ASSERT_TRUE(controller->moreGamesShim());
  EXPECT_EQ(stage.getChildIndex(controller->moreGamesShim().get()), int(stage.numChildren()) - 1) << "above everything";
  EXPECT_TRUE(controller->isShowingMoreGames());
  // A weak pointer watches the page without keeping it alive. The page must outlast its own close
  // command, since it is read again after the controller has let go of it, and it must be gone
  // once the loop has settled.
  std::weak_ptr<MoreGamesShim> page = controller->moreGamesShim();
  // The catalogue asks to close itself.
  page.lock()->webView().simulateNavigation("WRAPPER://CLOSE/");
  EXPECT_FALSE(controller->isShowingMoreGames());
  EXPECT_FALSE(controller->moreGamesShim());
  EXPECT_FALSE(page.lock()->parent());
  EXPECT_EQ(fromGame().back(), "got qfwMoreGamesDismissed");
  auto states = capture.texts("debug");
  // Drops the debug lines that do not begin with the state text; rfind from position 0 is a prefix
  // test.
  std::erase_if(states, [](const std::string& l) { return l.rfind("Game state is:", 0) != 0; });
  EXPECT_EQ(states, (Heard{"Game state is:more_games", "Game state is:main_menu"}));
  settle();
  EXPECT_TRUE(page.expired()) << "the closed page is let go";
}

TEST_F(AppControllerTest, QuittingASingleGameBuildTellsTheGameThenEndsTheRun) {
  hostGame();
  tap("btn_quit");
  settle();
  auto all = capture.lines();
  // Finds the first line with this category and text. The iterators come from one vector, so
  // comparing them compares the order in which the lines were logged. A line that is absent gives
  // the end, which fails the next "less than", so asserting the last step is enough to cover the
  // whole chain.
  auto at = [&](const std::string& category, const std::string& text) {
    return std::find_if(all.begin(), all.end(), [&](auto& l) { return l.category == category && l.text == text; });
  };
  auto quitting = at("host>game", "qfwGameQuitting [0]");
  auto tracked = at("fake", "tracking.trackCustomEvent(GameQuit)");
  auto ended = at("fake", "tracking.endSession()");
  auto unmapped = at("module", "unload game_full.qfm mapping gone");
  auto exited = at("app", "exit 0");
  ASSERT_NE(exited, all.end());
  EXPECT_LT(quitting, tracked);
  EXPECT_LT(tracked, ended);
  EXPECT_LT(ended, unmapped);
  EXPECT_LT(unmapped, exited);
}

} // namespace
