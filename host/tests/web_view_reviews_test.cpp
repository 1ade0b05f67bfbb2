// The news-feed page: shown once loaded, hidden on request, and every other
// address it navigates to leaves through the link handler.
#include "host/core/host_services.hpp"
#include "host/core/web_view_reviews.hpp"

#include "qf/link.hpp"
#include "qf/log.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"
#include "qf/web_view.hpp"

#include <gtest/gtest.h>

using namespace host;

namespace {

// Drives the news-feed page through simulated load, navigation and error events, and checks what
// is on the stage, which links were opened and what was traced. The page is built with this
// address, and only a navigation to exactly this text stays in the view.
constexpr const char* FEED = "https://games.quillfern.example/newsfeed/desktop/main";

class WebViewReviewsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Takes the place of the real link opener and records the address, the second item of argv. It
    // is global and captures this, so TearDown must remove it before the fixture goes.
    qf::setLinkSpawner([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.at(1));
      return true;
    });
  }
  void TearDown() override { qf::setLinkSpawner(nullptr); }
  qf::Stage stage{1024, 600};
  // Declared before page, whose link handler is built from it.
  HostServices services;
  WebViewReviews page{stage, {100, 50, 400, 300}, std::make_shared<StandardURLHandler>(LinkHandlerNeeds{services, traceDebug()}),
                      FEED};
  std::vector<std::string> opened;
  qf::trace::Capture capture;
  bool onStage() const { return page.view().stage() == &stage; }
};

TEST_F(WebViewReviewsTest, ShowsOnceLoadedUnlessHidden) {
  EXPECT_EQ(page.view().location(), FEED);
  EXPECT_EQ(page.view().viewPort, (qf::Rect{100, 50, 400, 300}));
  EXPECT_FALSE(onStage());
  page.show();
  EXPECT_FALSE(onStage()) << "not before the page has loaded";
  // Without this call the finished load would put the view on the stage by itself, as the next
  // test relies on.
  page.hide();
  page.view().simulateLoadComplete();
  EXPECT_FALSE(onStage()) << "hidden before the load completed";
  page.show();
  EXPECT_TRUE(onStage());
  page.hide();
  EXPECT_FALSE(onStage());
}

TEST_F(WebViewReviewsTest, OtherAddressesLeaveThroughTheHandler) {
  page.view().simulateLoadComplete();
  // The second address only adds a query to the feed's and still leaves, so a shared prefix is not
  // enough to stay.
  struct Case {
    const char* location;
    bool staysInView;
  } cases[] = {
      {FEED, true},
      {"https://games.quillfern.example/newsfeed/desktop/main?page=2", false},
      {"https://www.amazon.com/gp/mas/dl/android?p=com.quillfern.bubble", false},
  };
  for (const Case& c : cases) {
    // Links and trace lines from the previous case would otherwise count for this one.
    opened.clear();
    capture.clear();
    EXPECT_EQ(page.view().simulateNavigation(c.location), c.staysInView) << c.location;
    EXPECT_EQ(opened, c.staysInView ? std::vector<std::string>{} : std::vector<std::string>{c.location}) << c.location;
    EXPECT_EQ(capture.contains("console", "preventing default."), !c.staysInView) << c.location;
    EXPECT_TRUE(capture.contains("console", std::string("change:") + c.location)) << c.location;
    EXPECT_TRUE(onStage()) << "the view keeps showing its page";
  }
}

TEST_F(WebViewReviewsTest, FailedPageNeverShowsAndTellsWhy) {
  page.view().simulateError();
  EXPECT_TRUE(capture.contains("console", "load error."));
  EXPECT_EQ(page.status().text(), WebViewReviews::OFFLINE_TEXT);
  EXPECT_TRUE(page.status().onStage());
  page.hide();
  EXPECT_FALSE(page.status().onStage());
  // After a failed load, show and hide act on the status text in place of the view.
  page.show();
  EXPECT_FALSE(onStage());
  EXPECT_TRUE(page.status().onStage());
}

} // namespace
