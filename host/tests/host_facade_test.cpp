// What a hosted game reaches of the host: operations by name (through the
// very object the host hands the game), state reports and their fan-out,
// the banner, store pages and game services.
#include "hosting_fixture.hpp"

#include "host/store_addresses.hpp"
#include "services/i_game_services_api.hpp"

#include <stdexcept>

using namespace host;

namespace {

using Heard = std::vector<std::string>;

// Game services that note every call; `failing` makes hasAchievement throw.
class NotingServices : public services::IGameServicesAPI {
public:
  std::string getName() override { return "noting"; }
  void grantAchievement(const std::string& id) override { calls.push_back("grant " + id); }
  bool hasAchievement(const std::string& id) override {
    if (failing) throw std::runtime_error("the service is down");
    calls.push_back("has " + id);
    return true;
  }
  void receiveGameState(const std::string& state) override { calls.push_back("state " + state); }
  Heard calls;
  bool failing = false;
};

class HostFacadeTest : public HostingTest {
protected:
  void hostGame(const std::string& settings = "", std::shared_ptr<AppContext> context = nullptr) {
    start(setting("spl", "false") + settings, std::move(context));
    host("game_full.qfm");
  }
  // The host object as the game holds it.
  std::shared_ptr<qf::Reflective> byName() {
    qf::Value held = wrapper().apiProxy()->apiClass()->get("wrapperAPI");
    return held.isOpaque() ? held.opaque().as<qf::Reflective>() : nullptr;
  }
  Heard lines(const std::string& category, const std::string& prefix) const {
    Heard out;
    for (auto& l : capture.texts(category))
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(HostFacadeTest, GamesReachTheOperationsOfTheFacadeAndNothingElse) {
  hostGame(setting("var", "level,7"));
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
      {"getFilePath", {"levels.dat"}, "levels.dat", true},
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
  EXPECT_TRUE(wrapper().gameLoader()) << "the game cannot end its hosting by name";
  EXPECT_TRUE(logged("call", "getConfigVariable [\"level\"] -> \"7\""));
  EXPECT_TRUE(logged("call", "shutdownGame -> no such operation"));
  EXPECT_THROW(host->call("getFilePath", {42}), std::invalid_argument);
}

TEST_F(HostFacadeTest, AHostOperationThatFailsGivesTheGameNullAndOneReport) {
  auto services = std::make_shared<NotingServices>();
  services->failing = true;
  hostGame("", AppContext::amazonContext());
  wrapper().gameServicesAPI = services;
  capture.clear();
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
  auto services = std::make_shared<NotingServices>();
  hostGame("", AppContext::amazonContext());
  wrapper().gameServicesAPI = services;
  capture.clear();
  tap("btn_state");
  Heard road;
  for (auto& l : capture.lines())
    if (l.category == "log" || l.category == "call" || l.category == "game>host") road.push_back(l.text);
  EXPECT_EQ(road, (Heard{"Game state is:game_end", "absent: InterstitialAdManager gameEnd",
                         "absent: RetentionManager receiveGameState game_end",
                         "absent: InterstitialAdManager receiveGameState game_end",
                         "absent: OverlayManager location game_end", "absent: QuickLaunchManager location game_end",
                         "reportGameState [\"game_end\"] -> null",
                         "qfLog com.quillfern.game_full [\"state reported\"]", "API log:state reported"}));
  EXPECT_EQ(services->calls, Heard{"state game_end"});
  EXPECT_TRUE(logged("debug", "Passing the game state to GameServices of:noting"));
}

TEST_F(HostFacadeTest, StatesWithAReactionOfTheirOwn) {
  struct Case {
    const char* state;
    std::string settings;
    const char* interstitial; // the location asked for, or null
    Heard services;
  } cases[] = {
      {"main_menu", setting("var", "showAdOnMainMenu,true"), "main_menu_auto_ad", {"state main_menu"}},
      {"main_menu", setting("var", "showAdOnMainMenu,True"), nullptr, {"state main_menu"}},
      {"level_end", "", nullptr, {"grant level_end", "state level_end"}},
      {"playing", "", nullptr, {"state playing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + c.settings);
    auto services = std::make_shared<NotingServices>();
    start(c.settings, AppContext::amazonContext());
    wrapper().gameServicesAPI = services;
    wrapper().reportGameState(c.state);
    EXPECT_EQ(lines("log", "absent: InterstitialAdManager showAd"),
              c.interstitial ? Heard{std::string("absent: InterstitialAdManager showAd ") + c.interstitial} : Heard{});
    EXPECT_EQ(services->calls, c.services);
    EXPECT_EQ(capture.texts("debug").back(), "End of receive game state.");
    reset();
  }
}

TEST_F(HostFacadeTest, TheDesktopStandsInForAdsScoresAndAchievementsWithTestMessages) {
  start();
  auto services = std::make_shared<NotingServices>();
  wrapper().gameServicesAPI = services;
  wrapper().grantAchievement(" level\t up\n");
  EXPECT_EQ(GameConfig::get("testingMessage"),
            "Achievement granted with id:\nlevelup\n\nThe actual achievement system used will vary by environment.");
  wrapper().submitScore("board", 1250.5, "");
  EXPECT_EQ(GameConfig::get("testingMessage"), "Submitting score of:1250.5\n with leaderboard id:board\n\n If you want "
                                               "to display a leaderboard you must call displayScoreboard");
  wrapper().showAdvertisement("gameOver");
  EXPECT_EQ(GameConfig::get("testingMessage").value_or("").rfind("Full screen ad called with location:\ngameOver\n\n", 0),
            0u);
  EXPECT_EQ(count("log", "absent: OverlayManager location message"), 3);
  EXPECT_TRUE(services->calls.empty()) << "no service is reached on the desktop";
  EXPECT_TRUE(wrapper().hasAchievement(" level up"));
  EXPECT_EQ(services->calls, Heard{"has  level up"}) << "asking keeps the id as it came";
}

TEST_F(HostFacadeTest, TheBannerAsksForAnInterstitialAtMostOnceIn45Seconds) {
  stage.setContentSize(1024, 590);
  hostGame(setting("gas", "true"), AppContext::amazonContext());
  auto banner = [&] { wrapper().onGameApiEvent(GameWrapper::CMD_SHOW_AD, "g", {700, 20}); };
  advance(10000);
  banner();
  advance(30000);
  banner();
  advance(16000);
  banner();
  EXPECT_EQ(lines("log", "absent: InterstitialAdManager showAd"),
            (Heard{"absent: InterstitialAdManager showAd synced with internall 300x250",
                   "absent: InterstitialAdManager showAd synced with internall 300x250"}));
  EXPECT_EQ(count("debug", "Ad already shown within the last 45 seconds."), 1);
  // The game's place on the module becomes a place on the stage.
  EXPECT_EQ(count("log", "absent: InGameAd com.test.host at 700,15"), 3);
}

TEST_F(HostFacadeTest, StorePagesOpenByDirectLinkByDefaultLinkOrNotAtAll) {
  struct Case {
    std::shared_ptr<AppContext> (*context)();
    const char* package;
    Heard links;
    bool moreGames;
  } cases[] = {
      {&AppContext::googlePlayContext, "air.com.quillfern.bubble",
       {"https://play.google.com/store/apps/details?id=air.com.quillfern.bubble&referrer=utm_source%3Dcom.test.host"},
       false},
      // The referrer joins a default link only where it already has a query.
      {&AppContext::googlePlayContext, "com.other.game",
       {"https://play.google.com/store/apps/details?id=air.com.other.game&referrer=utm_source%3Dcom.test.host"},
       false},
      {&AppContext::samsungContext, "com.other.game", {"samsungapps://ProductDetail/air.com.other.game"}, false},
      {&AppContext::synapsyContext, "com.other.game",
       {std::string(addresses::SYNAPSY_DOWNLOADS) + "air.com.other.game"}, false},
      {&AppContext::meepContext, "other.game",
       {"meepstore://details?id=other.game&referrer=utm_source%3Dcom.test.host"}, false},
      {&AppContext::operaContext, "com.other.game",
       {std::string(addresses::OPERA_APP_PAGE) + "air.com.other.game&referrer=utm_source%3Dcom.test.host"}, false},
      {&AppContext::appWorldContext, "com.other.game", {}, false},
      {&AppContext::arkContext, "air.com.quillfern.bubble", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.package);
    start("", c.context());
    wrapper().onGameApiEvent(GameWrapper::CMD_OPEN_APP_PURCHASE_PAGE, "g", {c.package});
    EXPECT_EQ(capture.texts("link"), c.links);
    EXPECT_EQ(lines("debug", "More games not available").size(), c.moreGames ? 1u : 0u);
    reset();
  }
}

TEST_F(HostFacadeTest, InstalledPackagesFallBackToTheInternalList) {
  start();
  EXPECT_TRUE(wrapper().isPackageInstalled("empty"));
  EXPECT_TRUE(wrapper().isPackageInstalled("empty"));
  EXPECT_FALSE(wrapper().isPackageInstalled("com.x"));
  wrapper().addFakePackageId("air.com.x");
  EXPECT_TRUE(wrapper().isPackageInstalled("com.x"));
  EXPECT_TRUE(wrapper().isPackageInstalled("air.com.x"));
  EXPECT_FALSE(wrapper().isPackageInstalled("x"));
  EXPECT_EQ(count("debug", "error getting package"), 1) << "read once between pauses";
}

TEST_F(HostFacadeTest, EveryMessageReachesTheControllerAfterTheHostsOwnHandling) {
  start();
  Heard order;
  wrapper().signaller.bind([&](const std::string& type) { order.push_back("signalled " + type); });
  auto logSink = wrapper().log;
  wrapper().log = [&](const std::string& text, int level) {
    order.push_back(text);
    logSink(text, level);
  };
  wrapper().onGameApiEvent(GameWrapper::CMD_LOG, "g", {"hello"});
  wrapper().onGameApiEvent("qfSomethingNew", "g", {});
  wrapper().onGameApiEvent(GameWrapper::CMD_RECEIVE_STAT, "g", {"best", 12.9, true, "max"});
  EXPECT_EQ(order, (Heard{"API log:hello", "signalled qfLog", "signalled qfSomethingNew",
                          "Stat Received, Name:best value:12 statType:max", "signalled qfReceiveStat"}));
}

} // namespace
