// The two rewards providers: the publisher's extension (simulated) behind the
// award timer and the button, and a recording rewards service behind the veto.
#include "game_services_fixture.hpp"

#include "rewards_button.hpp"
#include "services/bridges/extension_context.hpp"
#include "services/gameservices/lootsie_service.hpp"
#include "services/gameservices/session_m_service.hpp"

#include "qf/input_events.hpp"
#include "qf/native_extension.hpp"
#include "qf/stage.hpp"

namespace services::testing {
namespace {

// The full trace line of an award made by the timer. Its first argument sets it apart from
// level-end and granted awards, which timerAwards() therefore leaves out.
constexpr const char* AWARD_TIMER = R"(com.zpk.LootsieExtension.showAchievementFunctionKey("timer", "") -> null)";

// Dispatches straight to the button's sprite, so no hit test on the stage decides who receives the
// click.
void click(RewardsButton& button) { button.sprite().dispatchEvent(qf::MouseEvent(qf::MouseEvent::CLICK, true, 5, 5, 5, 5)); }

// Shared by both providers' suites. The Lootsie tests use it as it stands, while the SessionM
// fixture adds its own client on top.
class RewardsTest : public GameServicesTest {
protected:
  void SetUp() override {
    // The base is set up first and torn down last, so what this fixture adds is made and removed
    // while the base's state is in place.
    GameServicesTest::SetUp();
    qf::clearSimulatedExtensions();
    forgetProcessContexts();
    qf::SimulatedExtension lootsie{"com.zpk.LootsieExtension", {}};
    // Indexing alone creates each function with a default reply, which the trace shows as null.
    for (const char* name : {"initFunctionKey", "showAchievementFunctionKey", "showWebViewFunctionKey"})
      lootsie.functions[name];
    qf::defineSimulatedExtension(std::move(lootsie));
    // The buttons land on this stage, which lets onStageAtTopLeft() check their parent and
    // position.
    recording.port->onStage = &stage;
  }
  void TearDown() override {
    qf::clearSimulatedExtensions();
    GameServicesTest::TearDown();
  }
  std::vector<std::string> native() const { return trace.texts("native"); }
  std::size_t timerAwards() const {
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const std::string& line : native()) n += line == AWARD_TIMER;
    return n;
  }
  // Being topmost means holding the last child index: with one other sprite on the stage, the
  // button must be child 1 of 2.
  bool onStageAtTopLeft(RewardsButton& button) const {
    return button.sprite().parent() == &stage && stage.getChildIndex(&button.sprite()) == int(stage.numChildren()) - 1 &&
           button.sprite().x == 0 && button.sprite().y == 0 && button.sprite().scaleX == 1;
  }

  qf::trace::Capture trace;
  qf::Stage stage{1024, 600};
};

using LootsieTest = RewardsTest;

TEST_F(LootsieTest, MakingItStartsTheExtensionWithTheKeyAndRegisters) {
  // The setting holds entries parted by semicolons, each a name and a value parted by a comma.
  setting("lts", "id,k3y-of-the-app;timer,30000");
  auto provider = LootsieService::create(manager, *recording.port, *recording.settings);
  ASSERT_FALSE(native().empty());
  // A match at position 0 means the line starts with this text; the arguments after the bracket
  // are left open.
  EXPECT_EQ(native()[0].rfind("com.zpk.LootsieExtension.initFunctionKey(", 0), 0u);
  ASSERT_EQ(manager.activeServices.size(), 1u);
  EXPECT_EQ(manager.activeServices[0], provider);
  EXPECT_EQ(provider->button()->count(), "1");
  EXPECT_FALSE(provider->button()->shown());
}

TEST_F(LootsieTest, OnlyALeadingWholeNumberAboveZeroChangesTheAwardPeriod) {
  struct Case {
    const char* lts;
    std::int64_t period;
  };
  // Digits at the front are enough, so "4500ms" gives 4500. Zero, a negative number, a word, an
  // empty value and a missing timer entry all leave the period at 120000.
  for (Case c : {Case{"timer,30000", 30000}, Case{"timer,4500ms", 4500}, Case{"timer,0", 120000},
                 Case{"timer,-5", 120000}, Case{"timer,soon", 120000}, Case{"timer,", 120000},
                 Case{"id,abc", 120000}, Case{"", 120000}}) {
    setting("lts", c.lts);
    EXPECT_EQ(LootsieService::create(manager, *recording.port, *recording.settings)->awardPeriod(), c.period) << c.lts;
  }
}

TEST_F(LootsieTest, TheTimerAwardsEveryPeriodUntilToggledOffAndWaitsAFullPeriodWhenOnAgain) {
  setting("lts", "timer,30000");
  auto provider = LootsieService::create(manager, *recording.port, *recording.settings);
  qf::Loop& loop = qf::Loop::instance();
  // One millisecond short of the period there is no award, and the next millisecond brings the
  // first. The jump of 60000 then covers two whole periods and must give two awards, making three.
  loop.advance(29999);
  EXPECT_EQ(timerAwards(), 0u);
  loop.advance(1);
  EXPECT_EQ(timerAwards(), 1u);
  loop.advance(60000);
  EXPECT_EQ(timerAwards(), 3u);
  provider->toggleTimer(false);
  // Three periods pass while the timer is off, and the total stays at three.
  loop.advance(90000);
  EXPECT_EQ(timerAwards(), 3u);
  provider->toggleTimer(true);
  // The new period is counted from the toggle: 29999 gives nothing, and one more millisecond gives
  // the fourth award.
  loop.advance(29999);
  EXPECT_EQ(timerAwards(), 3u);
  loop.advance(1);
  EXPECT_EQ(timerAwards(), 4u);
}

TEST_F(LootsieTest, ALevelEndAwardsLevelCompleteAndAnyGrantIsAnAward) {
  auto provider = LootsieService::create(manager, *recording.port, *recording.settings);
  // Drops the lines written while the provider was made, so the whole list can be compared below.
  trace.clear();
  // A granted name goes out unchanged, while the level_end state is turned into "levelComplete",
  // without the final d. The playing state adds no award.
  provider->grantAchievement("levelCompleted");
  provider->receiveGameState("level_end");
  provider->receiveGameState("playing");
  EXPECT_EQ(native(), (Calls{R"(com.zpk.LootsieExtension.showAchievementFunctionKey("levelCompleted", "") -> null)",
                             R"(com.zpk.LootsieExtension.showAchievementFunctionKey("levelComplete", "") -> null)"}));
}

TEST_F(LootsieTest, TheButtonShowsFromMainMenuToTheNextStateAndItsClickOpensTheRewards) {
  auto provider = LootsieService::create(manager, *recording.port, *recording.settings);
  RewardsButton& button = *provider->button();
  // Another sprite goes on the stage first, so the topmost check has something for the button to
  // be above.
  stage.addChild(qf::make<qf::Sprite>());
  provider->receiveGameState("main_menu");
  EXPECT_TRUE(onStageAtTopLeft(button));
  EXPECT_EQ(button.count(), "1");
  trace.clear();
  click(button);
  // The click uses up the count, and the next main menu sets it back to "1", as the end of this
  // test shows.
  EXPECT_EQ(button.count(), "0");
  EXPECT_EQ(native(), Calls{"com.zpk.LootsieExtension.showWebViewFunctionKey() -> null"});
  provider->receiveGameState("playing");
  EXPECT_FALSE(button.shown());
  provider->receiveGameState("main_menu");
  EXPECT_TRUE(onStageAtTopLeft(button));
  EXPECT_EQ(button.count(), "1");
}

TEST_F(LootsieTest, WithoutTheExtensionNothingFailsAndTheProviderStillRegisters) {
  qf::clearSimulatedExtensions();
  auto provider = LootsieService::create(manager, *recording.port, *recording.settings);
  provider->grantAchievement("x");
  provider->displayAchievements();
  qf::Loop::instance().advance(LootsieService::TIMER_DELAY);
  EXPECT_EQ(manager.activeServices.size(), 1u);
  // Starting, granting, displaying and moving the clock on leave a single line between them: the
  // absence is noted once, not for each call.
  EXPECT_EQ(native(), Calls{"com.zpk.LootsieExtension absent"});
}

class SessionMTest : public RewardsTest {
protected:
  void SetUp() override {
    RewardsTest::SetUp();
    setting("sem", "sm-app-7f3a");
  }
  // Clears the calls after creation, so reached() starts without the session start. The forced
  // interstitial is recorded as a showAd call with "forced" as its second argument.
  std::shared_ptr<SessionMService> make() {
    auto forced = [this](const std::string& location) {
      recording.calls.add("interstitials", "showAd", {location, "forced"});
    };
    auto provider = SessionMService::create(manager, *recording.port, *recording.settings, client, forced);
    recording.calls.clear();
    return provider;
  }
  // Calls the handlers a provider hands to the client when it is made, so a provider must exist
  // first.
  void dismissUnclaimed(int times) {
    for (int i = 0; i < times; ++i) client->handlers.userAction(ISessionMClient::UserAction::DismissedUnclaimed, "");
  }
  // Tests keep this handle to change the client's answers and raise its events. `recording`
  // belongs to a base class, so it is already built when this initializer uses it.
  std::shared_ptr<SessionMClient> client = std::make_shared<SessionMClient>(recording.calls);
};

TEST_F(SessionMTest, OnADeviceWithoutTheServiceNothingIsMadeOrRegistered) {
  // Has to be set before create(), which asks for availability and returns null without starting a
  // session.
  client->isAvailable = false;
  EXPECT_EQ(SessionMService::create(manager, *recording.port, *recording.settings, client, nullptr), nullptr);
  EXPECT_TRUE(manager.activeServices.empty());
  EXPECT_TRUE(reached().empty());
  EXPECT_TRUE(logged("SessionM is not supported on this device"));
}

TEST_F(SessionMTest, ItStartsItsSessionWithTheWholeSettingAndRegistersKeepingTheAppIdOutOfTheLog) {
  // Calls create() directly because make() would clear the session start that is checked here.
  auto provider = SessionMService::create(manager, *recording.port, *recording.settings, client, nullptr);
  ASSERT_TRUE(provider);
  EXPECT_EQ(reached(), Calls{"sessionm.startSession(sm-app-7f3a)"});
  EXPECT_EQ(manager.activeServices.size(), 1u);
  EXPECT_EQ(provider->button()->count(), "") << "empty until the first main menu";
  for (const std::string& line : recording.calls.of("host.textDebug")) EXPECT_EQ(line.find("sm-app-7f3a"), std::string::npos);
}

TEST_F(SessionMTest, ItHoldsInterstitialsBackWhileTheBadgeIsWantedUntilThreePresentationsWereClosed) {
  auto provider = make();
  EXPECT_TRUE(provider->disableAds());
  client->wantsBadge = false;
  EXPECT_FALSE(provider->disableAds());
  client->wantsBadge = true;
  // Two closed presentations are below the limit of three, so the veto holds; the third lifts it.
  dismissUnclaimed(2);
  EXPECT_TRUE(provider->disableAds());
  dismissUnclaimed(1);
  EXPECT_EQ(provider->rewardsClosed, 3);
  recording.calls.clear();
  EXPECT_FALSE(provider->disableAds());
  EXPECT_TRUE(reached().empty()) << "past the limit the service is not asked";
  // A claim takes the provider off the limit, so the badge decides again.
  client->handlers.userAction(ISessionMClient::UserAction::Claimed, "");
  EXPECT_TRUE(provider->disableAds());
}

TEST_F(SessionMTest, GrantsAreLoggedWithTheServiceAndPresentWhatIsPendingUntilThreeWereClosed) {
  auto provider = make();
  provider->grantAchievement("level_end");
  EXPECT_EQ(reached(), Calls{"sessionm.logAction(level_end)"}) << "nothing pending, nothing presented";
  // The fake keeps this pending until a test changes it, so the later grants differ only in how
  // many presentations were closed: after three the action is still logged but nothing is
  // presented, and a claim brings presenting back.
  client->pending = PendingAchievement{"level_end", false, "Ten levels!"};
  recording.calls.clear();
  provider->grantAchievement("level_end");
  EXPECT_EQ(reached(), (Calls{"sessionm.logAction(level_end)", "sessionm.present(achievement)"}));
  dismissUnclaimed(3);
  recording.calls.clear();
  provider->grantAchievement("level_end");
  EXPECT_EQ(reached(), Calls{"sessionm.logAction(level_end)"});
  client->handlers.userAction(ISessionMClient::UserAction::Claimed, "");
  recording.calls.clear();
  provider->grantAchievement("level_end");
  EXPECT_EQ(reached(), (Calls{"sessionm.logAction(level_end)", "sessionm.present(achievement)"}));
}

TEST_F(SessionMTest, LevelCompletedIsIgnored) {
  auto provider = make();
  // Something is pending, so the empty result shows that the name itself stops both the logging
  // and the presenting.
  client->pending = PendingAchievement{"x", false, ""};
  provider->grantAchievement("levelCompleted");
  EXPECT_TRUE(reached().empty());
}

TEST_F(SessionMTest, AtTheMainMenuItShowsTheCountAndPresentsWhatIsPendingOrAsksForAForcedInterstitial) {
  auto provider = make();
  client->unclaimed = 4;
  // The forced request below is made although this provider is vetoing interstitials at that
  // moment.
  ASSERT_TRUE(provider->disableAds()) << "its own veto holds";
  recording.calls.clear();
  provider->receiveGameState("main_menu");
  EXPECT_EQ(reached(), Calls{"interstitials.showAd(main_menu, forced)"});
  EXPECT_TRUE(onStageAtTopLeft(*provider->button()));
  EXPECT_EQ(provider->button()->count(), "4");
  // With something pending the presentation takes the interstitial's place; the two do not happen
  // together.
  client->pending = PendingAchievement{"first_word", true, "A first word"};
  recording.calls.clear();
  provider->receiveGameState("main_menu");
  EXPECT_EQ(reached(), Calls{"sessionm.present(achievement)"});
  provider->receiveGameState("playing");
  EXPECT_FALSE(provider->button()->shown());
}

TEST_F(SessionMTest, TheButtonOpensThePortalAndLiftsTheLimit) {
  auto provider = make();
  dismissUnclaimed(3);
  provider->receiveGameState("main_menu");
  // The main menu has just asked for an interstitial, which must not mix with the click's own
  // call.
  recording.calls.clear();
  click(*provider->button());
  EXPECT_EQ(reached(), Calls{"sessionm.present(portal)"});
  EXPECT_EQ(provider->button()->count(), "0");
  EXPECT_EQ(provider->rewardsClosed, 0);
}

TEST_F(SessionMTest, BothButtonsShareTheCornerTheLaterAddedAbove) {
  auto lootsie = LootsieService::create(manager, *recording.port, *recording.settings);
  auto sessionM = make();
  lootsie->receiveGameState("main_menu");
  sessionM->receiveGameState("main_menu");
  // Both sit at the same corner, so only the child order decides which is on top: the one added
  // second comes directly after the first.
  EXPECT_EQ(stage.getChildIndex(&lootsie->button()->sprite()) + 1, stage.getChildIndex(&sessionM->button()->sprite()));
}

} // namespace
} // namespace services::testing
