// The two leaderboard and achievement providers against recording services.
#include "game_services_fixture.hpp"

#include "services/gameservices/amazon_game_circle_service.hpp"
#include "services/gameservices/google_play_game_service.hpp"

namespace services::testing {
namespace {

class PlayGamesTest : public GameServicesTest {
protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    // A comma joins the game's id to the service's id, and a semicolon parts the pairs, so
    // HighScores maps to CgkI_high and first_word to CgkI_first. It must be set before the
    // provider is made.
    setting("goo", "HighScores,CgkI_high;first_word,CgkI_first");
  }
  // Drops the calls made during creation, so reached() starts empty. Tests about creation itself
  // use create() directly.
  std::shared_ptr<GooglePlayGameService> make() {
    auto provider = GooglePlayGameService::create(manager, *recording.port, *recording.settings, client);
    recording.calls.clear();
    return provider;
  }
  std::shared_ptr<PlayGamesClient> client = std::make_shared<PlayGamesClient>(recording.calls);
};

TEST_F(PlayGamesTest, MakingItCreatesTheServiceSignsInAndRegistersOnce) {
  auto provider = GooglePlayGameService::create(manager, *recording.port, *recording.settings, client);
  EXPECT_EQ(reached(), (Calls{"play.create()", "play.signIn()"}));
  EXPECT_TRUE(provider->initialized);
  EXPECT_TRUE(provider->supported);
  // Creation has already initialized the provider, so this call must add neither a second "create"
  // nor a second "signIn".
  provider->initialize();
  EXPECT_EQ(reached(), (Calls{"play.create()", "play.signIn()"})) << "a second initialize does nothing";
  // An ASSERT and not an EXPECT, as the next line reads element 0 and must not run on an empty
  // list.
  ASSERT_EQ(manager.activeServices.size(), 1u);
  EXPECT_EQ(manager.activeServices[0], provider);
}

TEST_F(PlayGamesTest, GamesIdsReachTheServiceUnderTheirPairedIdsAndUnpairedOnesWithNone) {
  auto provider = make();
  provider->submitScore("HighScores", 420, "ignored");
  provider->displayScoreboard("HighScores");
  provider->grantAchievement("first_word");
  // Weekly has no pair in the setting. The score is still sent, with no id, rather than dropped or
  // sent under the game's own name. The extra text given to the first score appears nowhere in the
  // calls.
  provider->submitScore("Weekly", 5);
  provider->grantAchievement("unknown");
  EXPECT_EQ(reached(), (Calls{"play.submitScore(CgkI_high, 420)", "play.showLeaderboard(CgkI_high)",
                              "play.unlockAchievement(CgkI_first)", "play.submitScore((no id), 5)",
                              "play.unlockAchievement((no id))"}));
  EXPECT_TRUE(logged("id HighScores maps to CgkI_high"));
}

TEST_F(PlayGamesTest, AScoreWhileSignedOutIsDroppedAndStartsASignInThatDoesNotSendItLater) {
  auto provider = make();
  client->isSignedIn = false;
  provider->submitScore("HighScores", 300);
  EXPECT_EQ(reached(), (Calls{"play.signIn()"}));
  // The flag and the event together act out a sign-in that succeeded. The log must still hold just
  // the one signIn: the score of 300 was not kept for later.
  client->isSignedIn = true;
  client->handlers.signInSucceeded();
  EXPECT_EQ(reached(), (Calls{"play.signIn()"}));
}

TEST_F(PlayGamesTest, AScoreboardWhileSignedOutStartsASignInAndShowsNothing) {
  auto provider = make();
  client->isSignedIn = false;
  provider->displayScoreboard("HighScores");
  EXPECT_EQ(reached(), (Calls{"play.signIn()"}));
}

TEST_F(PlayGamesTest, AfterOneFailedSignInItOnlyLogsForTheRestOfTheRun) {
  auto provider = make();
  client->handlers.signInFailed("network");
  // A late success must not undo the failure: supported stays false, and the four calls that
  // follow reach nothing although the fake still says it is signed in.
  client->handlers.signInSucceeded();
  EXPECT_FALSE(provider->supported);
  provider->displayAchievements();
  provider->grantAchievement("first_word");
  provider->submitScore("HighScores", 10);
  provider->displayScoreboard("HighScores");
  EXPECT_TRUE(reached().empty());
  // Signed out, it still starts sign-ins.
  client->isSignedIn = false;
  // The signed-in question is settled before support is considered, so each of these two calls
  // starts a sign-in even after the failure.
  provider->submitScore("HighScores", 10);
  provider->displayScoreboard("HighScores");
  EXPECT_EQ(reached(), (Calls{"play.signIn()", "play.signIn()"}));
}

TEST_F(PlayGamesTest, WithoutTheServiceOnTheDeviceItRegistersAndEveryCallOnlyLogs) {
  // isSignedIn stays true, so the calls below start no sign-in either and nothing at all reaches
  // the service. The provider is registered all the same, unlike SessionMService, which returns
  // null here.
  client->isAvailable = false;
  auto provider = GooglePlayGameService::create(manager, *recording.port, *recording.settings, client);
  EXPECT_FALSE(provider->supported);
  EXPECT_EQ(manager.activeServices.size(), 1u);
  provider->submitScore("HighScores", 1);
  provider->displayScoreboard("HighScores");
  provider->displayAchievements();
  provider->grantAchievement("first_word");
  EXPECT_TRUE(reached().empty());
  EXPECT_TRUE(logged("not available on this device"));
}

TEST_F(PlayGamesTest, TheServicesAnswerToAScoreReachesTheGameAsANotice) {
  make();
  client->handlers.scoreSubmitted();
  // The reason goes no further than the provider: the notice to the game has a fixed name and does
  // not carry "too low".
  client->handlers.scoreFailed("too low");
  EXPECT_EQ(reached(), (Calls{"host.notifyGame(qfScoreSubmitSuccess)", "host.notifyGame(qfScoreSubmitFailed)"}));
}

TEST_F(PlayGamesTest, ItNeverVetoesAdsNorClaimsAnAchievement) {
  auto provider = make();
  EXPECT_FALSE(provider->disableAds());
  // The answer is false even for an id that has a pair in the setting.
  EXPECT_FALSE(provider->hasAchievement("first_word"));
  EXPECT_EQ(provider->getName(), "GooglePlayGameServices");
}

class GameCircleTest : public GameServicesTest {
protected:
  std::shared_ptr<AmazonGameCircleService> make(const std::string& agc) { return make(agc, manager); }
  // Writes the setting before creating, as the features are taken from it. Unlike the Play Games
  // helper it keeps the creation calls in the log, so tests that do not want them clear it
  // themselves.
  std::shared_ptr<AmazonGameCircleService> make(const std::string& agc, GameServicesManager& to) {
    setting("agc", agc);
    return AmazonGameCircleService::create(to, *recording.port, *recording.settings, client);
  }
  std::shared_ptr<GameCircleClient> client = std::make_shared<GameCircleClient>(recording.calls);
};

TEST_F(GameCircleTest, TheFeaturesNamedAnywhereInAnyCaseAreMadeInTheirFixedOrder) {
  struct Case {
    const char* agc;
    const char* created;
  };
  // The names are searched for inside the text, whatever their case or separators:
  // "whispersyncleaderboards" yields both features, listed as Leaderboards then Whispersync and
  // not in the order written. Text that names none still creates the service, with an empty list.
  for (Case c : {Case{"LEADERBOARDS and Achievements", "circle.create(Achievements Leaderboards)"},
                 Case{"whispersyncleaderboards", "circle.create(Leaderboards Whispersync)"},
                 Case{"achievements,leaderboards,WhisperSync", "circle.create(Achievements Leaderboards Whispersync)"},
                 Case{"none of them", "circle.create()"}, Case{"", "circle.create()"}}) {
    // A manager for each case, so the size check below counts one provider and not those of
    // earlier cases.
    GameServicesManager fresh;
    recording.calls.clear();
    make(c.agc, fresh);
    EXPECT_EQ(reached(), Calls{c.created}) << c.agc;
    EXPECT_EQ(fresh.activeServices.size(), 1u);
  }
}

TEST_F(GameCircleTest, ScoresLoseTheirFractionAndIdsPassUnchanged) {
  auto provider = make("leaderboards");
  recording.calls.clear();
  // This service takes int scores, so the provider narrows them. The fraction is cut toward zero:
  // 99.9 becomes 99 and -2.5 becomes -2, not -3. A score of 1e12 is held at 2147483647, the
  // largest 32-bit int, as converting an out-of-range double is undefined in C++.
  provider->submitScore("HighScores", 99.9, "ignored");
  provider->submitScore("HighScores", -2.5);
  provider->submitScore("HighScores", 1e12);
  // The board's id is not used: both calls open the same list of leaderboards.
  provider->displayScoreboard("any");
  provider->displayScoreboard("other");
  // A grant has no partial progress, so it is sent as 100 percent.
  provider->grantAchievement("first_word");
  provider->displayAchievements();
  EXPECT_EQ(reached(), (Calls{"circle.submitScore(HighScores, 99)", "circle.submitScore(HighScores, -2)",
                              "circle.submitScore(HighScores, 2147483647)", "circle.showLeaderboards()",
                              "circle.showLeaderboards()", "circle.updateAchievement(first_word, 100)",
                              "circle.showAchievements()"}));
}

TEST_F(GameCircleTest, AServiceThatCannotBeMadeLeavesTheProviderUnregistered) {
  client->cannotBeMade = true;
  // The exception passes through create() to the caller. The empty list after it shows that
  // registration comes after the service is made, so a failed one leaves nothing behind for the
  // manager to call.
  EXPECT_THROW(make("achievements"), std::runtime_error);
  EXPECT_TRUE(manager.activeServices.empty());
}

TEST_F(GameCircleTest, ItsReadinessIsOnlyLogged) {
  make("achievements");
  recording.calls.clear();
  // The test plays the service by calling the stored handlers. Neither may cause a call to the
  // service or a notice to the game, while a Play Games score result does send one; the text of
  // each must still appear in a debug line.
  client->handlers.ready("signed in as guest");
  client->handlers.notReady("offline");
  EXPECT_TRUE(reached().empty());
  EXPECT_TRUE(logged("GameCircle service ready: signed in as guest"));
  EXPECT_TRUE(logged("GameCircle service not ready: offline"));
}

} // namespace
} // namespace services::testing
