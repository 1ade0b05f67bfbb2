// What a hosted game reaches of the host: operations by name (through the
// very object the host hands the game), state reports and their fan-out,
// the banner, store pages and game services.
#include "hosting_fixture.hpp"

#include "host/core/store_addresses.hpp"

#include <stdexcept>

using namespace host;

namespace {

using Heard = std::vector<std::string>;

// What every state report hands on, in this order, after the reactions of its own.
Heard fanOut(const std::string& state) {
  // For "playing" this gives five entries, each with the state as its one argument. The tests
  // compare whole vectors, so a service that joins the fan-out, leaves it or changes its place
  // must do the same here.
  return {"retention.receiveGameState(" + state + ")", "interstitialAdManager.receiveGameState(" + state + ")",
          "overlays.checkOverlaysWithGameLocation(" + state + ")",
          "quickLaunch.checkOverlaysWithGameLocation(" + state + ")", "gameServices.receiveGameState(" + state + ")"};
}

// Takes its left side by value, so that it can grow and be returned while the caller's list stays
// as it was; sums of several lists chain from left to right. `Heard` is a standard vector, so
// argument-dependent lookup would not find this operator: it works because the tests share its
// namespace.
Heard operator+(Heard first, const Heard& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

class HostFacadeTest : public HostingTest {
protected:
  void hostGame(const std::string& settings = "", std::shared_ptr<AppContext> context = nullptr) {
    // The caller's settings are appended to the `spl` entry, which makes start() skip the splash.
    // A null context leaves the choice of the desktop one to start().
    start(setting("spl", "false") + settings, std::move(context));
    host("game_full.qfm");
  }
  // The host object as the game holds it.
  std::shared_ptr<qf::Reflective> byName() {
    // Needs a hosted game, since the lookup goes through the wrapper's API proxy. A value that is
    // not opaque gives a null pointer instead of a failed cast.
    qf::Value held = wrapper().apiProxy()->apiClass()->get("wrapperAPI");
    return held.isOpaque() ? held.opaque().as<qf::Reflective>() : nullptr;
  }
  Heard lines(const std::string& category, const std::string& prefix) const {
    Heard out;
    // rfind from position 0 matches at the start of the line only, so a prefix further inside does
    // not count. An empty prefix keeps every line of the category.
    for (auto& l : capture.texts(category))
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

// The table tells a null result from a missing operation: `getConfigVariable` gives null for an
// unknown variable and yet exists, while `shutdownGame` gives null because the game may not reach
// it. Calling a missing name does not throw.
TEST_F(HostFacadeTest, GamesReachTheOperationsOfTheFacadeAndNothingElse) {
  // start() parses `var` into the game config, so "level,7" comes back from `getConfigVariable` as
  // the string "7", not as a number.
  hostGame(setting("var", "level,7"));
  // A file on this list resolves to the download folder, as "levels.dat" does; "words.dat" is not
  // on it and keeps its plain name.
  fake->fileStorage->downloaded = {"levels.dat"};
  auto host = byName();
  ASSERT_TRUE(host);
  struct Case {
    const char* name;
    qf::List args;
    qf::Value result;
    bool exists;
  } cases[] = {
      {"getConfigVariable", {"level"}, "7", true},
      {"getConfigVariable", {"nowhere"}, nullptr, true},
      {"getFilePath", {"levels.dat"}, "downloaded/levels.dat", true},
      {"getFilePath", {"words.dat"}, "words.dat", true},
      {"isPackageInstalled", {"empty"}, true, true},
      {"getGameServicesName", {}, "none", true},
      {"usingGameServices", {}, false, true},
      {"coinsGetUsername", {}, "Guest", true},
      {"coinsGetLoggedIn", {}, false, true},
      {"isRewardedVideoAvailable", {}, false, true},
      {"hasAchievement", {"x"}, false, true},
      {"getDeviceId", {}, "unknown", true},
      {"shutdownGame", {}, nullptr, false},
      {"loadGame", {"game_full.qfm"}, nullptr, false},
      {"onOpenAppPurchasePage", {"air.com.quillfern.bubble"}, nullptr, false},
      {"hideRewardsOverlay", {}, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(host->has(c.name), c.exists);
    EXPECT_EQ(host->call(c.name, c.args), c.result);
  }
  // The table called `shutdownGame` and `loadGame` by name. Had either got through, the loader of
  // the running game would be gone or replaced.
  EXPECT_TRUE(wrapper().gameLoader()) << "the game cannot end its hosting by name";
  EXPECT_TRUE(logged("call", "getConfigVariable [\"level\"] -> \"7\""));
  EXPECT_TRUE(logged("call", "shutdownGame -> no such operation"));
  // A number where a string is expected is an exception for the direct caller, not a conversion to
  // "42".
  EXPECT_THROW(host->call("getFilePath", {42}), std::invalid_argument);
}

// Each row pairs a call with what the service records, which shows how arguments change on the
// way: 5.9 gold becomes 5, left-out trailing flags become false, and the second argument of
// `showAdvertisement` does not arrive. `grantAchievement` strips white space, " a b\n" to "ab",
// while `hasAchievement` passes the id on untouched.
TEST_F(HostFacadeTest, ByNameCallsReachTheirServiceWithTheirArguments) {
  struct Case {
    const char* name;
    qf::List args;
    Heard heard;
    qf::Value result;
  } cases[] = {
      {"isRewardedVideoAvailable", {}, {"rewardAdManager.isRewardedVideoAvailable(replace, replace, replace, replace)"}, false},
      {"requestRewardedVideoFiltered", {"help"}, {"rewardAdManager.requestRewardedVideoFiltered(help, null)"}, nullptr},
      {"customOptIn", {true}, {"rewardAdManager.customOptIn(true)"}, nullptr},
      {"coinsGrant", {"gold", 5.9, "level", "end"}, {"coins.grantCurrency(gold, 5, level, end, false, false)"}, nullptr},
      {"coinsSpend", {"gold", 2, "hint", "tap"}, {"coins.spendCurrency(gold, 2, hint, tap, false, false)"}, nullptr},
      {"coinsInit", {"app", 3}, {"coins.getCurrencySchemas()", "coins.loginFromDevice(unknown, 3)"}, nullptr},
      {"gamedataLogStat", {12, "x"}, {"gameData.logStat(12, x, false, false)"}, nullptr},
      {"gamedataSubscribeEmail", {"a@b.c"}, {"gameData.subscribe(a@b.c, , false, false)"}, nullptr},
      {"shareText", {"title", "message"}, {"sharing.shareText(title, message)"}, nullptr},
      {"logEvent", {"won", nullptr}, {"tracking.trackCustomEventWithParams(won, null)"}, nullptr},
      {"submitScore", {"board", 12.5, "x"}, {"gameServices.submitScore(board, 12.5, x)"}, nullptr},
      {"showAchievements", {}, {"gameServices.displayAchievements()"}, nullptr},
      {"hasAchievement", {" a b"}, {"gameServices.hasAchievement( a b)"}, false},
      {"grantAchievement", {" a b\n"}, {"gameServices.grantAchievement(ab)"}, nullptr},
      {"showAdvertisement", {"pause", "extra"}, {"interstitialAdManager.showAd(pause, false)"}, nullptr},
      {"scheduleLocalNotification", {90.5, "Back", "Soon"}, {}, nullptr},
  };
  // On the desktop, ads, scores and granted achievements end in test messages instead of at the
  // services, so this table needs a store context. The game services slot also starts empty and
  // has to be filled before the score and achievement rows.
  hostGame("", AppContext::amazonContext(servers));
  useGameServices();
  auto host = byName();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row, so that hosting the game and earlier rows leave nothing in the
    // comparison. The hosting itself is shared: what `coinsInit` stores stays for the check after
    // the loop.
    fake->calls.clear();
    EXPECT_EQ(host->call(c.name, c.args), c.result);
    EXPECT_EQ(heard(), c.heard);
  }
  // Every successful login grants the install of the application named at init.
  fake->calls.clear();
  // Plays a successful login by calling the handler the host has set. The "app" in the expected
  // grant comes from the `coinsInit` row above.
  fake->coins->onAuth(qf::Value());
  EXPECT_EQ(heard(), Heard{"coins.grantAppInstall(app)"});
  // Under the mediation, local notifications go to it, in whole seconds.
  QFGameWrapper::services.murvane = fake->murvane;
  fake->calls.clear();
  // The same call reached no service in the table, where the mediation slot was still empty. Now
  // the delay moves from first to last argument and 90.5 is cut to 90.
  host->call("scheduleLocalNotification", {90.5, "Back", "Soon"});
  EXPECT_EQ(heard(), Heard{"murvane.enableLocalNotificationWithDelay(Back, Soon, 90)"});
}

TEST_F(HostFacadeTest, ThePlayersOwnValuesNeverReachTheCallTrace) {
  hostGame();
  fake->coins->isLoggedIn = true;
  fake->coins->name = "Robin Reed";
  auto host = byName();
  // Both records are cleared after hosting, so that the two calls below are the whole trace and
  // can be checked by index.
  fake->calls.clear();
  capture.clear();
  EXPECT_EQ(host->call("coinsGetUsername", {}), "Robin Reed");
  host->call("gamedataSubscribeEmail", {"robin@reed.example", "Robin Reed"});
  // The masking concerns the trace alone: the service still gets the real address and name.
  EXPECT_EQ(heard(), Heard{"gameData.subscribe(robin@reed.example, Robin Reed, false, false)"});
  Heard calls = lines("call", "");
  // An assertion rather than an expectation, because the next lines index into the list.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "coinsGetUsername [] -> \"(not shown)\"");
  EXPECT_EQ(calls[1], "gamedataSubscribeEmail [\"(not shown)\",\"(not shown)\"] -> null");
}

// A failing operation and a missing one take different roads. The failure is traced and also
// reported back once through a qfLog message; the missing `hideRewardsOverlay` is traced only. In
// both cases the game runs on, as its own messages after each tap show.
TEST_F(HostFacadeTest, AHostOperationThatFailsGivesTheGameNullAndOneReport) {
  hostGame("", AppContext::amazonContext(servers));
  useGameServices();
  fake->gameServices->failure = "the service is down";
  capture.clear();
  // The taps go through the game's own buttons instead of byName(), so the calls and the report
  // travel the way they do in a hosted game.
  tap("btn_achievement");
  tap("btn_rewards");
  auto reports = lines("game>host", "qfLog failed ");
  EXPECT_EQ(reports, Heard{"qfLog failed [\"failed api call of:hasAchievement message:the service is down error id:1\"]"});
  EXPECT_EQ(fromGame(), (Heard{"failed api call of:hasAchievement message:the service is down error id:1",
                               "hasAchievement false", "rewards overlay hidden"}));
  EXPECT_TRUE(logged("call", "hasAchievement [\"fixture\"] -> failed: the service is down"));
  EXPECT_TRUE(logged("call", "hideRewardsOverlay -> no such operation"));
}

TEST_F(HostFacadeTest, AStateReportReachesEveryServiceInOrderBeforeItReturns) {
  // Setting `zpk` has to be present for the mediation to hear of states; filling its slot below is
  // not enough.
  hostGame(setting("zpk", ""), AppContext::amazonContext(servers));
  useGameServices();
  QFGameWrapper::services.murvane = fake->murvane;
  capture.clear();
  tap("btn_state");
  Heard road;
  // Reads the four categories from one common sequence. Asking for the texts of each category
  // separately would lose the order between them, which is what this test is about.
  for (auto& l : capture.lines())
    if (l.category == "log" || l.category == "call" || l.category == "game>host" || l.category == "fake")
      road.push_back(l.text);
  // The call's own trace line, "reportGameState ... -> null", is written when the call returns.
  // Its place after the whole fan-out, and before the game's "state reported", proves that no
  // service is told later.
  Heard expected = Heard{"Game state is:game_end", "interstitialAdManager.gameEnd()", "murvane.reportGameState(game_end)"} +
                   fanOut("game_end") +
                   Heard{"reportGameState [\"game_end\"] -> null", "qfLog com.quillfern.game_full [\"state reported\"]",
                         "API log:state reported"};
  EXPECT_EQ(road, expected);
  EXPECT_TRUE(logged("debug", "Passing the game state to GameServices of:recording"));
}

TEST_F(HostFacadeTest, StatesWithAReactionOfTheirOwn) {
  // `first` holds the reactions special to a state. The two main_menu rows show that the variable
  // must be exactly "true": "True" brings no ad. The last row puts `zpk` among the game's
  // variables, which does not count as the setting.
  struct Case {
    const char* state;
    std::string settings;
    Heard first; // what comes before the fan-out
  } cases[] = {
      {"main_menu", setting("var", "showAdOnMainMenu,true"), {"interstitialAdManager.showAd(main_menu_auto_ad, false)"}},
      {"main_menu", setting("var", "showAdOnMainMenu,True"), {}},
      {"game_end", "", {"interstitialAdManager.gameEnd()"}},
      {"level_end", "", {"gameServices.grantAchievement(level_end)"}},
      {"playing", "", {}},
      // Without setting `zpk` the mediation hears nothing.
      {"playing", setting("var", "zpk,1"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + c.settings);
    // No game is loaded here: the wrapper takes a state report directly, so the record holds
    // nothing but the report's own effects.
    start(c.settings, AppContext::amazonContext(servers));
    useGameServices();
    QFGameWrapper::services.murvane = fake->murvane;
    wrapper().reportGameState(c.state);
    EXPECT_EQ(heard(), c.first + fanOut(c.state));
    // The closing line is the last debug text, so the report ran through to its end and no service
    // on the way cut it short.
    EXPECT_EQ(capture.texts("debug").back(), "End of receive game state.");
    reset();
  }
}

// Two slots are empty: the interstitial manager is taken out by hand and the game services were
// not set. The five calls of the fan-out shrink to three, and the `gameEnd` reaction that
// "game_end" otherwise brings is left out as well.
TEST_F(HostFacadeTest, AStateReportSkipsTheServicesTheStartUpCouldNotMake) {
  start("", AppContext::amazonContext(servers));
  QFGameWrapper::services.interstitialAdManager.reset();
  wrapper().reportGameState("game_end");
  EXPECT_EQ(heard(), (Heard{"retention.receiveGameState(game_end)", "overlays.checkOverlaysWithGameLocation(game_end)",
                            "quickLaunch.checkOverlaysWithGameLocation(game_end)"}));
  EXPECT_EQ(capture.texts("debug").back(), "End of receive game state.");
}

TEST_F(HostFacadeTest, TheDesktopStandsInForAdsScoresAndAchievementsWithTestMessages) {
  hostGame();
  // The slot is filled on purpose, so that the silence checked below comes from the desktop rule
  // and not from a missing service.
  useGameServices();
  auto host = byName();
  fake->calls.clear();
  host->call("grantAchievement", {" level\t up\n"});
  EXPECT_EQ(GameConfig::get("testingMessage"),
            "Achievement granted with id:\nlevelup\n\nThe actual achievement system used will vary by environment.");
  host->call("submitScore", {"board", 1250.5, ""});
  EXPECT_EQ(GameConfig::get("testingMessage"), "Submitting score of:1250.5\n with leaderboard id:board\n\n If you want "
                                               "to display a leaderboard you must call displayScoreboard");
  host->call("displayScoreboard", {"board"});
  EXPECT_EQ(GameConfig::get("testingMessage"),
            "Display Leaderboard with id:\nboard\n\nThe actual leaderboard system used will vary by environment.");
  host->call("showAdvertisement", {"gameOver"});
  // Compares the beginning of the message only. An absent message is read as empty text and fails
  // the comparison.
  EXPECT_EQ(GameConfig::get("testingMessage").value_or("").rfind("Full screen ad called with location:\ngameOver\n\n", 0),
            0u);
  // Each of the four test messages makes the overlays check the location "message", hence four
  // equal entries and nothing from the ad or game services.
  EXPECT_EQ(heard(), Heard(4, "overlays.checkOverlaysWithGameLocation(message)")) << "no service is reached on the desktop";
  fake->calls.clear();
  // Asking for an achievement is not replaced by a test message: it reaches the service on the
  // desktop too.
  EXPECT_EQ(host->call("hasAchievement", {" level up"}), qf::Value(false));
  EXPECT_EQ(heard(), Heard{"gameServices.hasAchievement( level up)"}) << "asking keeps the id as it came";
}

// Counted from the first request, the second comes after 30 seconds and is refused, the third
// after 46 and is granted. The third is only 16 seconds after the refused one, so a refusal does
// not start the wait again.
TEST_F(HostFacadeTest, TheBannerAsksForAnInterstitialAtMostOnceIn45Seconds) {
  // The stage is 10 lower than the fixture's usual 600, and the requested y of 20 arrives as 15,
  // shifted by half of that difference. The x of 700 stays, as the width is unchanged.
  stage.setContentSize(1024, 590);
  hostGame(setting("gas", "true"), AppContext::amazonContext(servers));
  auto banner = [&] { wrapper().onGameApiEvent(GameWrapper::CMD_SHOW_AD, "g", {700, 20}); };
  advance(10000);
  banner();
  advance(30000);
  banner();
  advance(16000);
  banner();
  EXPECT_EQ(heard("interstitialAdManager.showAd"),
            Heard(2, "interstitialAdManager.showAd(synced with internall 300x250, false)"));
  EXPECT_EQ(count("debug", "Ad already shown within the last 45 seconds."), 1);
  // Each request replaces the banner; the game's place on the module becomes a place on the stage.
  Heard one{"banner.make(com.test.host)", "banner.loadAndShowAd(700, 15)"};
  // Three banners for two interstitials: the 45 second limit does not hold back the banner, and
  // each old one is shut down before the next is made.
  Heard three = one + Heard{"banner.shutdownAd()"} + one + Heard{"banner.shutdownAd()"} + one;
  EXPECT_EQ(heard("banner"), three);
}

TEST_F(HostFacadeTest, TheBannerBelongsToTheHostedGame) {
  hostGame("", AppContext::amazonContext(servers));
  auto message = [&](const char* type, qf::List args = {}) { wrapper().onGameApiEvent(type, "g", args); };
  message(GameWrapper::CMD_SHOW_NEXT_AD);
  message(GameWrapper::CMD_REMOVE_AD);
  EXPECT_TRUE(heard("banner").empty()) << "no banner, nothing to rotate or remove";
  message(GameWrapper::CMD_SHOW_AD, {10, 20});
  message(GameWrapper::CMD_SHOW_NEXT_AD);
  message(GameWrapper::CMD_REMOVE_AD);
  // After its removal the banner is gone for good: this request rotates nothing and makes no new
  // one.
  message(GameWrapper::CMD_SHOW_NEXT_AD);
  EXPECT_EQ(heard("banner"), (Heard{"banner.make(com.test.host)", "banner.loadAndShowAd(10, 20)", "banner.showNextAd()",
                                    "banner.shutdownAd()"}));
  // Removing the banner by message is silent. The line appears further down, when the hosting ends
  // with a banner still open.
  EXPECT_FALSE(logged("debug", "ad is shut down"));
  message(GameWrapper::CMD_SHOW_AD, {10, 20});
  wrapper().shutdownGame();
  EXPECT_EQ(heard("banner").back(), "banner.shutdownAd()");
  EXPECT_TRUE(logged("debug", "ad is shut down"));
}

TEST_F(HostFacadeTest, StorePagesOpenByDirectLinkByDefaultLinkOrNotAtAll) {
  struct Case {
    // A factory instead of a finished context, because start() writes into the context it is given
    // and each case needs one of its own, built from the fixture's server addresses.
    std::shared_ptr<AppContext> (*context)(const services::ServerAddresses&);
    const char* package;
    Heard links;
    bool moreGames;
    bool direct; // the package has a direct link
  } cases[] = {
      {&AppContext::googlePlayContext, "air.com.quillfern.bubble",
       {"https://play.google.com/store/apps/details?id=air.com.quillfern.bubble&referrer=utm_source%3Dcom.test.host"},
       false, true},
      // The referrer joins a default link only where it already has a query.
      {&AppContext::googlePlayContext, "com.other.game",
       {"https://play.google.com/store/apps/details?id=air.com.other.game&referrer=utm_source%3Dcom.test.host"},
       false, false},
      {&AppContext::samsungContext, "com.other.game", {"samsungapps://ProductDetail/air.com.other.game"}, false, false},
      {&AppContext::synapsyContext, "com.other.game",
       {std::string(addresses::SYNAPSY_DOWNLOADS) + "air.com.other.game"}, false, false},
      {&AppContext::meepContext, "other.game",
       {"meepstore://details?id=other.game&referrer=utm_source%3Dcom.test.host"}, false, false},
      {&AppContext::operaContext, "com.other.game",
       {std::string(addresses::OPERA_APP_PAGE) + "air.com.other.game&referrer=utm_source%3Dcom.test.host"}, false, false},
      {&AppContext::appWorldContext, "com.other.game", {}, false, false},
      {&AppContext::arkContext, "air.com.quillfern.bubble", {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.package);
    start("", c.context(servers));
    wrapper().onGameApiEvent(GameWrapper::CMD_OPEN_APP_PURCHASE_PAGE, "g", {c.package});
    EXPECT_EQ(capture.texts("link"), c.links);
    EXPECT_EQ(controller->isShowingMoreGames(), c.moreGames) << "without a store link the more-games page opens";
    // A direct link counts its package before the link it opens counts itself.
    Heard counted{"gameData.logStat(6, " + SimpleURL::parseString(c.links.empty() ? "" : c.links[0]).rest + ", false, false)"};
    if (c.direct) counted.insert(counted.begin(), "gameData.logStat(7, " + std::string(c.package) + ", false, false)");
    Heard pageOpened{"gameData.logStat(3, , false, false)"};
    // Without a link there are two outcomes: the more-games page opens and counts statistic 3, or
    // nothing happens and nothing is counted.
    EXPECT_EQ(heard("gameData"), c.links.empty() ? (c.moreGames ? pageOpened : Heard{}) : counted);
    reset();
  }
}

TEST_F(HostFacadeTest, InstalledPackagesFallBackToTheInternalList) {
  // The package query fails here, so every answer comes from the internal list. Asking twice for
  // "empty" still leaves one error line, as a failed read is not repeated for each question.
  start();
  EXPECT_TRUE(facade().isPackageInstalled("empty"));
  EXPECT_TRUE(facade().isPackageInstalled("empty"));
  EXPECT_FALSE(facade().isPackageInstalled("com.x"));
  // Takes effect without another read. The list holds "air.com.x", and a question matches with or
  // without the "air." prefix; "x" alone is no match, so parts of a name do not count.
  facade().addFakePackageId("air.com.x");
  EXPECT_TRUE(facade().isPackageInstalled("com.x"));
  EXPECT_TRUE(facade().isPackageInstalled("air.com.x"));
  EXPECT_FALSE(facade().isPackageInstalled("x"));
  EXPECT_EQ(count("debug", "error getting package"), 1) << "read once between pauses";
}

TEST_F(HostFacadeTest, EveryMessageReachesTheControllerAfterTheHostsOwnHandling) {
  start();
  Heard order;
  wrapper().signaller.bind([&](const std::string& type) { order.push_back("signalled " + type); });
  // The old sink is copied before it is replaced and is called from the new one, so log lines
  // still reach the trace while their order against the signals is recorded.
  auto logSink = wrapper().log;
  wrapper().log = [&](const std::string& text, int level) {
    order.push_back(text);
    logSink(text, level);
  };
  wrapper().onGameApiEvent(GameWrapper::CMD_LOG, "g", {"hello"});
  wrapper().onGameApiEvent("qfSomethingNew", "g", {});
  // The value is cut to a whole number, 12.9 to 12, in the logged text. The unknown type before it
  // is passed on as well, just without a line of its own.
  wrapper().onGameApiEvent(GameWrapper::CMD_RECEIVE_STAT, "g", {"best", 12.9, true, "max"});
  EXPECT_EQ(order, (Heard{"API log:hello", "signalled qfLog", "signalled qfSomethingNew",
                          "Stat Received, Name:best value:12 statType:max", "signalled qfReceiveStat"}));
}

} // namespace
