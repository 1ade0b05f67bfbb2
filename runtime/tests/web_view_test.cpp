// The web view: navigation interception, events, recorded and fetched loads.
#include "fake_server.hpp"
#include "turn_loop.hpp"
#include "qf/http.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"
#include "qf/web_view.hpp"

#include <gtest/gtest.h>

using namespace qf;

namespace {

// Each event becomes one line of text in a shared log, so a test can compare content and order
// together. Google Test builds a new fixture for each test, but the mode is static and outlives
// the view, so it is set before and put back after.
class WebViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    WebView::setMode(WebViewMode::Record);
    for (const char* type : {LocationChangeEvent::LOCATION_CHANGING, LocationChangeEvent::LOCATION_CHANGE})
      view.on(type, [this](Event& e) { events.push_back(e.type() + " " + e.as<LocationChangeEvent>()->location); });
    view.on(Event::COMPLETE, [this](Event&) { events.push_back("complete " + view.title()); });
    view.on(WebViewErrorEvent::ERROR, [this](Event& e) { events.push_back("error " + e.as<WebViewErrorEvent>()->text); });
  }
  void TearDown() override { WebView::setMode(WebViewMode::Record); }

  // The count is the total since the log was last cleared, not the number of new events: a second
  // load in the same test waits for 2.
  bool turnUntilEvents(std::size_t count) {
    return fake::turnLoopUntil([&] { return events.size() >= count; });
  }

  WebView view;
  std::vector<std::string> events;
};

TEST_F(WebViewTest, PageNavigationsCanBeStoppedAndEventsComeInOrder) {
  const std::string home = "https://feed.example.com/news";
  // This listener is added to the one that logs, so a stopped navigation still leaves its
  // locationChanging line, with no locationChange after it.
  view.on(LocationChangeEvent::LOCATION_CHANGING, [&](Event& e) {
    if (e.as<LocationChangeEvent>()->location != home) e.preventDefault();
  });
  view.loadURL(home);
  view.simulateLoadComplete("News");

  EXPECT_FALSE(view.simulateNavigation("market://details?id=com.example.game"));
  EXPECT_EQ(view.location(), home);
  EXPECT_EQ(view.title(), "News");
  EXPECT_TRUE(view.simulateNavigation(home));
  view.simulateLoadComplete("News again");
  view.simulateError("offline");

  // The log starts with "complete News": loadURL raised no location events, while a navigation
  // from the page raises both.
  EXPECT_EQ(events, (std::vector<std::string>{"complete News", "locationChanging market://details?id=com.example.game",
                                              "locationChanging " + home, "locationChange " + home,
                                              "complete News again", "error offline"}));
  // One entry comes from loadURL and one from the allowed navigation. The stopped one is not
  // recorded.
  EXPECT_EQ(view.navigations(), (std::vector<std::string>{home, home}));
}

TEST_F(WebViewTest, RecordModeLoadsNothingFromTheNetwork) {
  fake::FakeServer server;
  view.loadURL(server.url("/page"));
  // Ten turns give a request the chance to go out if one had been started.
  for (int i = 0; i < 10; ++i) Loop::instance().runOnce();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(view.navigations(), std::vector<std::string>{server.url("/page")});
}

TEST_F(WebViewTest, LoadStringCompletesOnALaterTurn) {
  // The tag is matched in upper case too, and the spaces around the title are trimmed.
  view.loadString("<html><head><TITLE> Rewards </TITLE></head></html>");
  EXPECT_TRUE(events.empty());
  Loop::instance().runOnce();
  EXPECT_EQ(events, std::vector<std::string>{"complete Rewards"});
  EXPECT_EQ(view.location(), "about:blank");
}

TEST_F(WebViewTest, FetchModeCompletesOrFailsWithTheServer) {
  WebView::setMode(WebViewMode::Fetch);
  fake::FakeServer server;
  server.reply("/page", fake::Reply{200, "<html><title>Catalogue</title></html>", "text/html"});
  server.reply("/gone", fake::Reply::text("no", 404));

  view.loadURL(server.url("/page"));
  // The test stops here if no event arrives, because back() on an empty log is undefined.
  ASSERT_TRUE(turnUntilEvents(1));
  EXPECT_EQ(events.back(), "complete Catalogue");
  view.loadURL(server.url("/gone"));
  ASSERT_TRUE(turnUntilEvents(2));
  EXPECT_EQ(events.back(), "error HTTP status 404");
}

TEST_F(WebViewTest, APlaceholderAddressIsNeverFetchedAndFailsOnALaterTurn) {
  WebView::setMode(WebViewMode::Fetch);
  // The cases add a user, a port, upper case and a trailing dot, so the check has to work on the
  // host name and not on the raw text.
  for (const char* url : {"https://moregames.quillfern.example/v/2/", "http://user@EXAMPLE:8080/page",
                          "https://news.example./feed"}) {
    SCOPED_TRACE(url);
    // Without this the wait below would be met at once by the previous address's error.
    events.clear();
    view.loadURL(url);
    EXPECT_EQ(HttpRequest::pendingCount(), 0u) << "nothing is sent";
    EXPECT_TRUE(events.empty()) << "the failure comes on a later turn";
    ASSERT_TRUE(turnUntilEvents(1));
    EXPECT_EQ(events.back(), "error a placeholder address, not fetched");
  }
}

TEST_F(WebViewTest, APageOverItsLimitFailsAndOneAtItCompletes) {
  WebView::setMode(WebViewMode::Fetch);
  fake::FakeServer server;
  // The opening tags and title take 25 bytes, so this comes to the limit less 7. The next line
  // fills in those 7 to land exactly on the limit, and one more space goes over it.
  std::string page = "<html><title>Long</title>" + std::string(WebView::PAGE_LIMIT_BYTES - 32, ' ');
  page += std::string(WebView::PAGE_LIMIT_BYTES - page.size(), ' ');
  server.reply("/at", fake::Reply{200, page, "text/html"});
  server.reply("/over", fake::Reply{200, page + " ", "text/html"});
  view.loadURL(server.url("/at"));
  ASSERT_TRUE(turnUntilEvents(1));
  EXPECT_EQ(events.back(), "complete Long");
  view.loadURL(server.url("/over"));
  ASSERT_TRUE(turnUntilEvents(2));
  // Searching from position 0 tests for the prefix, which leaves the rest of the message free.
  EXPECT_EQ(events.back().rfind("error ", 0), 0u) << events.back();
}

TEST_F(WebViewTest, DisposeDetachesAndSilencesALoadUnderWay) {
  WebView::setMode(WebViewMode::Fetch);
  fake::FakeServer server;
  fake::Reply slow = fake::Reply::text("<title>Late</title>");
  slow.late = true;
  server.reply("/slow", slow);
  Stage stage(1024, 600);
  view.setStage(&stage);
  view.viewPort = {0, 20, 1024, 560};
  EXPECT_EQ(view.stage(), &stage);

  view.loadURL(server.url("/slow"));
  // Waits until the server has the request, so that dispose meets a load under way and not one
  // still to be sent.
  ASSERT_TRUE(fake::turnLoopUntil([&] { return server.requests().size() == 1; }));
  view.dispose();
  server.release("/slow");
  // The reply is released after dispose, and these turns give it time to arrive and wrongly raise
  // an event.
  fake::turnLoop(20);
  EXPECT_EQ(view.stage(), nullptr);
  EXPECT_TRUE(events.empty());
  // A disposed view refuses navigations as well.
  EXPECT_FALSE(view.simulateNavigation("https://example.com/"));
  EXPECT_EQ(HttpRequest::pendingCount(), 0u);
}

} // namespace
