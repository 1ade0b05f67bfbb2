// The more-games page: its address, its area, the catalogue from the fake
// maker server, the navigation rules and the picture shown without it.
#include "hosting_fixture.hpp"
#include "more_games_answers.hpp"
#include "turn_loop.hpp"

#include "host/controllers/more_games_shim.hpp"

#include "qf/text.hpp"
#include "qf/web_view.hpp"

using namespace host;

namespace {

using Heard = std::vector<std::string>;

// Opens the page directly on the stage, without the controller that normally does so. `closes`
// tells how often the page ran its close command.
class MoreGamesTest : public HostingTest {
protected:
  void TearDown() override {
    // The page goes first, because it was given the host object, settings and services that the
    // base teardown resets. The web view mode is shared by the whole process, so tests that switch
    // to fetching must not leave it that way.
    page.reset();
    qf::WebView::setMode(qf::WebViewMode::Record);
    HostingTest::TearDown();
  }

  // The page as the controller opens it: over the whole stage, closed by a
  // command that counts its runs.
  void open(const std::string& newBaseUrl = "") {
    auto close = std::make_shared<InlineCommand>("Close", [this](const qf::List&) {
      ++closes;
      // The command may run when the page is already off the stage, hence the check of its parent.
      if (page && page->parent()) page->parent()->removeChild(page.get());
    });
    page = qf::make<MoreGamesShim>(qf::Rect{0, 0, 1024, 600}, close, ctx, "com.test.host", newBaseUrl,
                                   MoreGamesShim::Needs{*hostObject, settings, services, hostObject->debugSink()});
    // Joining the stage is what starts the load, so whatever the page should see has to be set
    // before open().
    stage.addChild(page);
  }
  void tapPage() { page->dispatchEvent(qf::MouseEvent(qf::MouseEvent::CLICK, true, 0, 0, 0, 0)); }

  std::shared_ptr<MoreGamesShim> page;
  int closes = 0;
};

TEST_F(MoreGamesTest, TheAddressNamesPlatformGameAndANamedDeveloper) {
  struct Case {
    // With a base address of its own, `tail` is the complete expected address; otherwise it
    // follows the context's base. A base that ends in a slash gives a double slash, which is kept.
    // The developer "default" counts as no developer.
    std::string settings, newBaseUrl, tail;
  } cases[] = {
      {"", "", "/v/2/desktop/com.test.host/"},
      {setting("dev", "default"), "", "/v/2/desktop/com.test.host/"},
      {setting("dev", "acme"), "", "/v/2/desktop/com.test.host/acme/"},
      {"", "http://other.example/pages/", "http://other.example/pages//v/2/desktop/com.test.host/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings + c.newBaseUrl);
    start(c.settings);
    // start() does not carry the developer into the context, so the test does it by hand before
    // the page builds its address.
    if (auto dev = settings.getSetting("dev")) ctx->developer = dev;
    open(c.newBaseUrl);
    std::string expected = c.newBaseUrl.empty() ? ctx->moreGamesBaseURL + c.tail : c.tail;
    EXPECT_EQ(page->remoteURL(), expected);
    EXPECT_TRUE(logged("debug", "MoreGames URL: " + expected));
    EXPECT_EQ(page->webView().navigations(), Heard{expected}) << "loads once on the stage";
    page.reset();
    reset();
  }
}

TEST_F(MoreGamesTest, UnderTheGpuRenderModeTheAreaKeepsClearOfTheOffset) {
  start();
  ctx->yOffset = 20;
  hostObject->renderMode = "gpu";
  open();
  // The offset of 20 is taken off at the top and at the bottom: 600 - 2 * 20 = 560. Under "cpu"
  // the same offset is ignored and the page fills the stage.
  EXPECT_EQ(page->area(), (qf::Rect{0, 20, 1024, 560}));
  EXPECT_EQ(page->webView().viewPort, (qf::Rect{0, 20, 1024, 560}));
  hostObject->renderMode = "cpu";
  page.reset();
  open();
  EXPECT_EQ(page->area(), (qf::Rect{0, 0, 1024, 600}));
}

TEST_F(MoreGamesTest, TheCatalogueFromTheServerShowsOnceLoadedAndItsLinksLeaveThroughTheStore) {
  qf::fake::FakeMakerServer server;
  // Must come before start(), which builds the store context from these addresses.
  servers = server.allMakerServers();
  qf::fake::installMoreGamesAnswers(server, "desktop", "com.test.host");
  qf::WebView::setMode(qf::WebViewMode::Fetch);
  start();
  open();
  EXPECT_EQ(page->status().text(), "Loading...");
  EXPECT_EQ(page->webView().stage(), nullptr) << "not shown before it has loaded";
  // The view joins the stage when the load completes, so its stage pointer serves as the sign to
  // wait for.
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return page->webView().stage() != nullptr; }));
  EXPECT_EQ(server.requests(qf::fake::moreGamesPath("desktop", "com.test.host")).size(), 1u);
  EXPECT_TRUE(logged("debug", std::string("load complete with page title:") + qf::fake::MORE_GAMES_TITLE));
  EXPECT_EQ(heard("gameData.logStat(3"), Heard{"gameData.logStat(3, , false, false)"});

  const std::string store = "https://www.amazon.com/gp/mas/dl/android?p=com.quillfern.bubble";
  // False means that the view does not follow the link. The store address is opened outside and
  // counted without its scheme; the file address is refused by both.
  EXPECT_FALSE(page->webView().simulateNavigation(store)) << "the catalogue stays";
  EXPECT_TRUE(logged("link", store));
  EXPECT_EQ(heard("gameData.logStat(6"), Heard{"gameData.logStat(6, www.amazon.com/gp/mas/dl/android?p=com.quillfern.bubble, false, false)"});
  EXPECT_FALSE(page->webView().simulateNavigation("file:///etc/passwd"));
  EXPECT_FALSE(logged("link", "file:///etc/passwd")) << "the link opener refuses other schemes";
  EXPECT_TRUE(page->webView().simulateNavigation(page->remoteURL())) << "the catalogue itself loads in the view";
  EXPECT_EQ(closes, 0);
}

TEST_F(MoreGamesTest, TheCloseAddressesCloseThePageInAnyCase) {
  // Case does not matter, but the form does: the custom scheme needs its final slash, while the
  // http form works with or without one. Another scheme or a further path does not close the page,
  // as the last loop shows.
  for (const char* address : {"wrapper://close/", "WRAPPER://CLOSE/", "http://wrapper.close", "HTTP://Wrapper.Close/"}) {
    SCOPED_TRACE(address);
    start();
    open();
    EXPECT_FALSE(page->webView().simulateNavigation(address));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(page->parent());
    EXPECT_TRUE(page->webView().disposed()) << "leaving the stage releases the web view";
    // The counter belongs to this class and reset() does not know it, so each round sets it back
    // itself.
    closes = 0;
    page.reset();
    reset();
  }
  for (const char* other : {"wrapper://close", "https://wrapper.close/", "http://wrapper.close/x"})
    EXPECT_FALSE(MoreGamesShim::isCloseAddress(other)) << other;
}

TEST_F(MoreGamesTest, AFailedCatalogueSaysSoAndAnyTapCloses) {
  qf::fake::FakeMakerServer server;
  servers = server.allMakerServers();
  qf::fake::installMoreGamesAnswers(server, "desktop", "com.test.host");
  // Only the catalogue's path fails, so the page meets a server error after a real request.
  server.fault(qf::fake::moreGamesPath("desktop", "com.test.host"), qf::fake::Fault::ServerError);
  qf::WebView::setMode(qf::WebViewMode::Fetch);
  start();
  open();
  // The tap comes before the loop has turned, while the answer is still outstanding. The same tap
  // closes the page once the error shows.
  tapPage();
  EXPECT_EQ(closes, 0) << "a loading page takes no tap";
  ASSERT_TRUE(qf::fake::turnLoopUntil([&] { return page->hadError(); }));
  EXPECT_EQ(page->status().text(),
            "This feature requires an internet connection.\nPlease use your back button to return to the game.");
  EXPECT_EQ(page->webView().stage(), nullptr);
  tapPage();
  EXPECT_EQ(closes, 1);
}

TEST_F(MoreGamesTest, APageClosedWhileLoadingIgnoresTheLateCompletion) {
  start();
  open();
  // Takes the page off the stage without the close command. The fixture still holds it, so a late
  // completion can reach a living object and must be ignored.
  stage.removeChild(page.get());
  page->webView().simulateLoadComplete("late");
  EXPECT_EQ(page->webView().stage(), nullptr);
  EXPECT_FALSE(logged("debug", "load complete with page title:late"));
}

TEST_F(MoreGamesTest, WithoutACatalogueThePagesOwnPictureShowsAndATapCloses) {
  // Either condition is enough for the picture: setting `loc`, or a context that does not use more
  // games. The page view is counted as statistic 3 in both cases, although no web page loads.
  struct Case {
    std::string settings;
    bool useMoreGames;
  } cases[] = {{setting("loc", "true"), true}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    start(c.settings);
    ctx->useMoreGames = c.useMoreGames;
    // The orientation picks the picture, here "moregamesL", and must be set before the page is
    // made.
    hostObject->orientation = "landscape";
    open();
    EXPECT_TRUE(page->pictureMode());
    EXPECT_TRUE(page->webView().navigations().empty()) << "no web page loads";
    EXPECT_EQ(heard("gameData.logStat(3"), Heard{"gameData.logStat(3, , false, false)"});
    auto picture = page->getChildByName("moregamesL");
    ASSERT_TRUE(picture);
    picture->dispatchEvent(qf::MouseEvent(qf::MouseEvent::CLICK, true, 0, 0, 0, 0));
    EXPECT_EQ(closes, 1);
    closes = 0;
    page.reset();
    reset();
  }
}

} // namespace
