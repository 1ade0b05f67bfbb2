// The house-ad banner over a fake feed on 127.0.0.1 and packaged lists in a
// scratch application folder: where it stands, which list it shows, its
// fallback, its statistics, its rotation, clicks and shut-down.
#include "ads/banner/advert.hpp"
#include "ads/banner/house_ad_list.hpp"
#include "ads/banner/in_game_ad.hpp"
#include "ad_answers.hpp"
#include "recording_ad_host.hpp"
#include "turn_loop.hpp"

#include "qf/bitmap.hpp"
#include "qf/files.hpp"
#include "qf/input_events.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string pngBytes(int width, int height, std::uint32_t colour) {
  auto bytes = qf::BitmapData(width, height, false, colour).toPng();
  return {bytes.begin(), bytes.end()};
}

// Gives each test a 1024 by 600 stage, a fake feed server and a scratch application folder. A test
// sets context and lists first and calls make afterwards, because the banner takes its context by
// value when constructed.
class BannerTest : public ::testing::Test {
protected:
  void SetUp() override {
    qf::Loop::instance().useManualClock();
    // Each test its own folder: ctest runs them side by side.
    app = fs::path(::testing::TempDir()) / ("banner-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(app);
    writeFile(app / "ads/red.png", pngBytes(300, 250, 0xFFCC2222));
    writeFile(app / "pictures/green.png", pngBytes(300, 250, 0xFF22CC22));
    writeFile(app / "pictures/blue.png", pngBytes(300, 250, 0xFF2222CC));
    writeFile(app / "pictures/red.png", pngBytes(300, 250, 0xFFCC2222));
    qf::Files::setApplicationFolder(app);
    // Stands in for the game module at index 0, which leaves index 1 for the banner.
    stage.addChild(qf::make<qf::Sprite>())->name = "game";
    context.platformName = "desktop";
    context.localAdURL = "ads/adverts-desktop.xml";
    // The address already carries a query, because the banner appends "&g=" and the game id to it.
    context.inGameAdURL = server.base() + "selector/ads/?d=desktop";
    ads.fake.port->onStage = &stage;
  }
  void TearDown() override {
    // The banner goes first, so callbacks still waiting in the loop find its token expired when
    // the loop turns.
    banner.reset();
    stage.removeChildren();
    qf::fake::turnLoop(2);
    qf::test_hooks::resetFiles();
  }

  void serveFeed(std::vector<std::string> pictures) {
    qf::fake::AdAnswers answers;
    answers.pictures = std::move(pictures);
    answers.pictureDir = (app / "pictures").string();
    qf::fake::installAdAnswers(server, answers);
  }
  void localList(const std::string& xml) { writeFile(app / "ads/adverts-desktop.xml", xml); }
  // The default game id contains a space, so the feed request shows whether the id was
  // percent-encoded.
  void make(const std::string& gameId = "com.quillfern.word game") {
    banner = std::make_shared<ads::InGameAd>(ads.deps(), stage, context, gameId);
    // With log set, the banner's messages come here instead of the general log; each is kept as
    // its level, a space and the text.
    banner->log = [this](const std::string& text, int level) { logged.push_back(std::to_string(level) + " " + text); };
  }
  // Turns the loop until the banner's pictures arrived (or the list came empty).
  bool settled() {
    return qf::fake::turnLoopUntil([&] {
      if (!banner->rotator()) return false;
      for (const auto& advert : banner->rotator()->adverts())
        if (!advert->picture()->loaded()) return false;
      return true;
    });
  }
  Texts stats() const { return ads.callsOf("gameData"); }
  // Gives "(none)" both when no rotator was built and when the rotator shows nothing.
  std::string shownId() const {
    auto shown = banner->rotator() ? banner->rotator()->shownAdvert() : nullptr;
    return shown ? shown->id : "(none)";
  }

  adtest::AdFixture ads;
  qf::fake::FakeMakerServer server;
  fs::path app;
  qf::Stage stage{1024, 600};
  services::StoreContextInfo context;
  std::shared_ptr<ads::InGameAd> banner;
  Texts logged;
};

TEST_F(BannerTest, TheFeedsAdvertsShowAtThePlaceAskedAboveTheGameAndRotate) {
  serveFeed({"green.png", "blue.png", "red.png"});
  make();
  banner->loadAndShowAd(26, 67);
  ASSERT_TRUE(settled());
  ASSERT_EQ(stage.getChildIndex(banner->area().get()), 1) << "directly above the game";
  EXPECT_EQ(banner->area()->x, 26);
  EXPECT_EQ(banner->area()->y, 67);
  // The space of the game id arrives as %20.
  EXPECT_EQ(server.requests("/selector/ads/").at(0).target, "/selector/ads/?d=desktop&g=com.quillfern.word%20game");
  // The second argument is blank because a view is logged without an advert id, unlike a click.
  EXPECT_EQ(stats(), Texts{"logStat(9, , false, false)"});
  EXPECT_EQ(logged, (Texts{"0 Creating ad rotator..", "0 showingAd"}));
  // The picture is drawn where the banner stands.
  auto shot = stage.snapshot();
  // The middle of the 300 by 250 picture, (150, 125), moved by the banner's place: pixel (176,
  // 192) must be the green of the first advert.
  EXPECT_EQ(shot->getPixel32(26 + 150, 67 + 125), 0xFF22CC22u);
  Texts order;
  // The rotator starts on advert 1 at index 0. The steps go to indexes 1 and 2, and the third asks
  // for 3, which wraps to 0.
  for (int i = 0; i < 3; ++i) {
    banner->showNextAd();
    order.push_back(shownId());
  }
  EXPECT_EQ(order, (Texts{"2", "3", "1"})) << "three steps come back to the first";
  EXPECT_EQ(banner->rotator()->numChildren(), 1u) << "one advert at a time";
}

// Each row counts list loads and logged views. An empty or failed feed is the first read and the
// packaged list the second. A packaged list read first does not set the fallback flag, so when it
// is empty it is read once more; a malformed one stops after a single read.
TEST_F(BannerTest, FallbacksToThePackagedListHappenOnce) {
  struct Case {
    const char* why;
    bool feedFails, useMoreGames;
    const char* local; // null: no local list
    const char* shown;
    int listReads, views;
  } cases[] = {
      {"an empty feed, a local advert", false, true,
       R"(<adverts><advert id="7" imageUrl="ads/red.png" link="https://store.example/7"/></adverts>)", "7", 2, 1},
      {"a failed feed, no local list", true, true, nullptr, "(none)", 2, 0},
      {"the local list first, without adverts", false, false, "<adverts/>", "(none)", 2, 0},
      {"the local list first, not XML", false, false, "<adverts><advert", "(none)", 1, 0},
  };
  for (const Case& c : cases) {
    // Removes the list left by the row before, so a row with a null local list really has none.
    fs::remove(app / "ads/adverts-desktop.xml");
    if (c.local) localList(c.local);
    serveFeed({});
    server.fault("/selector/ads/", c.feedFails ? qf::fake::Fault::ServerError : qf::fake::Fault::None);
    context.useMoreGames = c.useMoreGames;
    // Calls recorded in earlier rows would otherwise count towards this row's views.
    ads.fake.calls.clear();
    qf::trace::Capture trace;
    make();
    banner->loadAndShowAd(0, 0);
    // A fixed number of turns, since most rows end without a rotator and settled() would have
    // nothing to wait for.
    qf::fake::turnLoop(40);
    int reads = 0;
    // Matches the trace line loadList writes for each load: " list ads/" for the packaged list and
    // " list http" for the feed.
    for (const std::string& line : trace.texts("ad"))
      if (line.find(" list ads/") != std::string::npos || line.find(" list http") != std::string::npos) ++reads;
    EXPECT_EQ(shownId(), c.shown) << c.why;
    EXPECT_EQ(reads, c.listReads) << c.why;
    EXPECT_EQ(stats().size(), std::size_t(c.views)) << c.why;
  }
}

TEST_F(BannerTest, AFailedFeedSaysSoAndLoadsTheLocalList) {
  localList(R"(<adverts><advert id="1" imageUrl="ads/red.png" link="x"/></adverts>)");
  server.fault("/selector/ads/", qf::fake::Fault::ServerError);
  make();
  banner->loadAndShowAd(0, 0);
  ASSERT_TRUE(settled());
  // Status 500 is outside 200 to 299, so onListFailed gets "HTTP 500" and appends it to its
  // message before the packaged list is announced.
  EXPECT_EQ(logged.at(0), "0 [ERROR] could not load ad from server. We will load local version.:HTTP 500");
  EXPECT_EQ(logged.at(1), "0 loading:ads/adverts-desktop.xml");
}

TEST_F(BannerTest, ABannerHiddenWhileItsListLoadsStaysHiddenUntilShown) {
  serveFeed({"green.png"});
  make();
  banner->loadAndShowAd(10, 10);
  // Hidden before the loop turns, so the list arrives while visible_ is false and onList builds
  // the rotator without showing it.
  banner->hideAd();
  // The pictures load even while hidden, because the rotator starts them in its constructor.
  ASSERT_TRUE(settled());
  EXPECT_EQ(banner->area()->parent(), nullptr);
  EXPECT_TRUE(stats().empty()) << "nothing was shown";
  banner->showAd();
  EXPECT_EQ(banner->area()->parent(), &stage);
  EXPECT_EQ(banner->rotator()->parent(), banner->area().get()) << "its adverts come with it";
  // The second round takes the container off and puts it back with the rotator still inside, so no
  // second view is logged.
  banner->hideAd();
  banner->showAd();
  EXPECT_EQ(stats(), Texts{"logStat(9, , false, false)"}) << "one view per list shown";
}

TEST_F(BannerTest, AfterShutDownNothingHappensAndALateListIsIgnored) {
  serveFeed({"green.png"});
  // The server holds its answer back, which keeps the list request open until the test releases
  // it.
  server.fault("/selector/ads/", qf::fake::Fault::Silent);
  make();
  banner->loadAndShowAd(10, 10);
  // Waits until the server has received the request, so the shut-down meets a load that is under
  // way.
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return server.requests("/selector/ads/").size() == 1; }));
  banner->shutdownAd();
  server.releaseSilent("/selector/ads/");
  qf::fake::turnLoop(30);
  EXPECT_FALSE(banner->rotator());
  EXPECT_EQ(logged, Texts{}) << "the late list logs nothing";
  // Each of these calls must return at its disposed_ check: no new request, no log line and no
  // child besides the game.
  banner->loadAndShowAd(5, 5);
  banner->showAd();
  banner->showNextAd();
  banner->hideAd();
  EXPECT_EQ(stage.numChildren(), 1u);
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(server.requests("/selector/ads/").size(), 1u);
}

TEST_F(BannerTest, ForcedScalingMovesAndScalesTheAreaAndSettingAdsScalesPictures) {
  serveFeed({"green.png"});
  ads.fake.settings->values["stg"] = "noScaleForced";
  ads.fake.settings->values["ads"] = "0.5";
  // Lets the stage take the window's size, which the scales are computed from.
  stage.setScaleMode(qf::ScaleMode::NoScale);
  stage.setWindowSize(2048, 900);
  make();
  banner->loadAndShowAd(100, 100);
  ASSERT_TRUE(settled());
  // Across, 2048 / 1024 = 2 moves 100 to 200; down, 900 / 600 = 1.5 moves 100 to 150.
  EXPECT_EQ(banner->area()->x, 200);
  EXPECT_EQ(banner->area()->y, 150);
  EXPECT_EQ(banner->area()->scaleX, 2);
  EXPECT_EQ(banner->area()->scaleY, 1.5);
  // The setting scales the picture inside its advert and is separate from the scale of the area.
  EXPECT_EQ(banner->rotator()->shownAdvert()->picture()->scaleX, 0.5);
}

// The view of a link differs by scheme, but the click is logged in every row, refused links
// included. "store page" has no "://" and therefore passes to the opener.
TEST_F(BannerTest, AClickLogsItsAdvertAndOpensOnlyAllowedLinks) {
  struct Case {
    const char* link;
    bool opened;
  } cases[] = {{"nookdetails://2940043", true}, {"https://store.example/app", true}, {"store page", true},
               {"javascript://alert(1)", false}, {"file:///etc/passwd", false}};
  for (const Case& c : cases) {
    ads.fake.calls.clear();
    auto advert = qf::make<ads::Advert>(ads.deps(), ads::AdvertEntry{"4", "ads/red.png", c.link});
    // Dispatched straight to the advert, so neither a stage nor a loaded picture is needed.
    advert->dispatchEvent(qf::MouseEvent(qf::MouseEvent::CLICK, true, 0, 0, 0, 0));
    EXPECT_EQ(stats(), Texts{"logStat(5, 4, false, false)"}) << c.link;
    EXPECT_EQ(ads.callsOf("host"), c.opened ? Texts{"openLink(" + std::string(c.link) + ")"} : Texts{}) << c.link;
  }
  auto split = ads::SimpleLink::parse("nookdetails://2940043");
  EXPECT_EQ(split.protocol, "nookdetails");
  EXPECT_EQ(split.remainder, "2940043");
  // Without "://" the protocol is an absent optional, not an empty string, which is what allowed()
  // tests for.
  EXPECT_FALSE(ads::SimpleLink::parse("no scheme").protocol);
}

// "adsx/red.png" fails because the required prefix includes the slash. The address with
// backslashes already fails at that prefix, before the backslash check is reached.
TEST(PictureAddressTest, LocalPicturesComeOnlyFromUnderAds) {
  struct Case {
    const char* address;
    bool allowed;
  } cases[] = {{"ads/red.png", true},        {"ads/sub/red.png", true}, {"ads/../wordgame.qfm", false},
               {"ads/./red.png", false},     {"/etc/passwd", false},    {"pictures/red.png", false},
               {"ads/", false},              {"ads//red.png", false},   {"ads\\..\\x.png", false},
               {"adsx/red.png", false}};
  for (const Case& c : cases) EXPECT_EQ(ads::PictureLoader::localAddressAllowed(c.address), c.allowed) << c.address;
}

TEST(PictureAddressTest, APictureOnAPlaceholderHostIsNeverAskedForAndFailsOnALaterTurn) {
  qf::trace::Capture trace;
  auto loader = qf::make<ads::PictureLoader>();
  std::vector<bool> done;
  loader->onDone = [&](bool shown) { done.push_back(shown); };
  loader->load("https://games.quillfern.example/ads/red.png");
  // Checked right after load: no request is pending and onDone has not been called, because the
  // failure was posted to the loop.
  EXPECT_EQ(qf::HttpRequest::pendingCount(), 0u);
  EXPECT_TRUE(done.empty());
  qf::fake::turnLoop(2);
  EXPECT_EQ(done, std::vector<bool>{false});
  EXPECT_FALSE(loader->loaded());
  EXPECT_TRUE(trace.contains("ad", "not shown: no server configured"));
  // An empty http trace confirms that no request was made on the later turns either.
  EXPECT_EQ(trace.texts("http"), Texts{});
}

TEST(HouseAdListTest, ReadsTheAdvertsInOrderWithMissingAttributesEmpty) {
  // The element "other" is skipped without ending the list, so the second entry is the advert
  // after it, whose id and imageUrl are missing.
  auto list = ads::parseHouseAdList(R"(<adverts><advert id="1" imageUrl="a.png"/><other/><advert link="x"/></adverts>)");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0].imageUrl, "a.png");
  EXPECT_EQ((*list)[0].link, "");
  EXPECT_EQ((*list)[1].link, "x");
  // An unclosed root gives no list at all, while a well-formed root without children gives a list
  // of length 0; the banner treats the two differently.
  EXPECT_FALSE(ads::parseHouseAdList("<adverts>"));
  EXPECT_TRUE(ads::parseHouseAdList("<adverts/>")->empty());
}

} // namespace
