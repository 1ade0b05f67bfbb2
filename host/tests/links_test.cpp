// Splitting links, and how each store's handler opens them.
#include "recording_services.hpp"

#include "host/core/host_services.hpp"
#include "host/core/simple_url.hpp"
#include "host/core/url_handlers.hpp"

#include "qf/link.hpp"
#include "qf/log.hpp"
#include "qf/native_extension.hpp"
#include "services/bridges/extension_context.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace host;

namespace {

// The separator is "://", so a lone colon does not split: a mail link has no protocol and stays
// whole in `rest`. A second separator further on belongs to `rest` too. address() must give back
// the exact input in every case.
TEST(SimpleURLTest, SplitsAtTheFirstSchemeSeparator) {
  struct Case {
    const char* url;
    // Optional, since an empty protocol and none at all differ: "://bare" has an empty one, and
    // without that distinction address() could not put the separator back.
    std::optional<std::string> protocol;
    const char* rest;
  } cases[] = {
      {"https://example.com/a?b=1", "https", "example.com/a?b=1"},
      {"mailto:help@example.com", std::nullopt, "mailto:help@example.com"},
      {"https://example.com/go?to=http://other.example/", "https", "example.com/go?to=http://other.example/"},
      {"://bare", "", "bare"},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SimpleURL url = SimpleURL::parseString(c.url);
    EXPECT_EQ(url.protocol, c.protocol) << c.url;
    EXPECT_EQ(url.rest, c.rest) << c.url;
    EXPECT_EQ(url.address(), c.url) << c.url;
  }
}

// The statistic every handled link counts.
std::string linkStat(const std::string& rest) { return "gameData.logStat(6, " + rest + ", false, false)"; }

// Gives handlers a recording statistics service and an opener that notes links instead of starting
// a program. The other service slots stay empty.
class URLHandlerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The link is the second entry of the command line. Returning true reports a successful start,
    // so the opener sees no failure.
    qf::setLinkSpawner([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.at(1));
      return true;
    });
    services.gameData = fake.gameData;
  }
  // The spawner captures this fixture and is set for the whole process, so it must go before the
  // fixture does.
  void TearDown() override { qf::setLinkSpawner(nullptr); }
  // Returns a function so that handlers of different types fit one column of a table. Each call
  // makes a fresh handler on the fixture's services.
  template <class Handler> std::function<std::shared_ptr<IURLHandler>()> maker() {
    return [this] { return std::make_shared<Handler>(LinkHandlerNeeds{services, traceDebug()}); };
  }
  fakes::RecordingServices fake;
  HostServices services;
  std::vector<std::string> opened;
  qf::trace::Capture capture;
};

TEST_F(URLHandlerTest, EachHandlerCountsAndOpensItsLinks) {
  using Make = std::function<std::shared_ptr<IURLHandler>()>;
  Make standard = maker<StandardURLHandler>();
  Make nook = maker<NookURLHandler>();
  Make nabi = maker<NabiURLHandler>();
  Make ios = maker<iOSURLHandler>();
  Make snapp = maker<SnappCloudURLHandler>();
  using Texts = std::vector<std::string>;
  struct Case {
    const char* handler;
    Make make;
    const char* url;
    // The three lists are independent. The standard and nook handlers count what they open; the
    // ios and snappcloud ones count nothing; nabi counts its own scheme but sends it to the debug
    // trace, as there is no native extension in this test.
    Texts stats, opened, debug;
  } cases[] = {
      {"standard", standard, "https://example.com/go?to=a://b", {linkStat("example.com/go?to=a://b")},
       {"https://example.com/go?to=a://b"}, {}},
      {"standard", standard, "mailto:help@example.com", {linkStat("mailto:help@example.com")}, {"mailto:help@example.com"}, {}},
      // Counted, but the opener refuses schemes it does not know.
      {"standard", standard, "javascript://alert(1)", {linkStat("alert(1)")}, {}, {}},
      {"nook", nook, "nookdetails://2940043", {linkStat("2940043")}, {"nookdetails://2940043"}, {}},
      {"nook", nook, "https://example.com/", {linkStat("example.com/")}, {"https://example.com/"}, {}},
      {"nabi", nabi, "nabidetails://com.example.game", {linkStat("com.example.game")}, {}, {"opening package:com.example.game"}},
      {"nabi", nabi, "https://example.com/", {linkStat("example.com/")}, {"https://example.com/"}, {}},
      {"ios", ios, "something://page", {}, {}, {}},
      {"ios", ios, "https://example.com/", {}, {"https://example.com/"}, {}},
      {"snappcloud", snapp, "appplace://store/game", {}, {}, {"appplace://store/game"}},
      {"snappcloud", snapp, "https://example.com/", {}, {"https://example.com/"}, {}},
  };
  for (const Case& c : cases) {
    capture.clear();
    fake.calls.clear();
    opened.clear();
    // The three records were cleared just before, so each comparison covers this one link.
    c.make()->handleURL(SimpleURL::parseString(c.url));
    EXPECT_EQ(fake.calls.of("gameData"), c.stats) << c.handler << " " << c.url;
    EXPECT_EQ(opened, c.opened) << c.handler << " " << c.url;
    EXPECT_EQ(capture.texts("debug"), c.debug) << c.handler << " " << c.url;
  }
}

// The comparison is case-sensitive: "something" is dropped without a trace in the table above,
// while "Something" goes on to the opener and ends as an error. Neither is counted.
TEST_F(URLHandlerTest, IOSDropsOnlyTheExactScheme) {
  maker<iOSURLHandler>()()->handleURL(SimpleURL::parseString("Something://page"));
  EXPECT_TRUE(capture.contains("error", "Something://page")) << "handed to the opener, which refuses the scheme";
  EXPECT_TRUE(fake.calls.calls().empty());
}

TEST_F(URLHandlerTest, TheTabletStoresPagesOpenThroughTheirNativeExtensions) {
  std::string error;
  auto set = qf::parseSimulatedExtensions(R"({"com.tollary.wrappertools": {"launchNabiStore": {}},
                                              "com.quillfern.android": {"launchViewIntent": {}}})", &error);
  ASSERT_TRUE(set) << error;
  for (auto& extension : *set) qf::defineSimulatedExtension(std::move(extension));
  // Called after the extensions are defined and again after they are cleared, so that contexts
  // obtained under one set are not used under the other.
  services::forgetProcessContexts();

  maker<NabiURLHandler>()()->handleURL(SimpleURL::parseString("nabidetails://com.example.game"));
  maker<SnappCloudURLHandler>()()->handleURL(SimpleURL::parseString("appplace://store/game"));
  // The two calls differ in what they pass: nabi hands over just the package after the scheme,
  // snappcloud the complete address with its scheme.
  EXPECT_EQ(capture.texts("native"),
            (std::vector<std::string>{R"(com.tollary.wrappertools.launchNabiStore("com.example.game") -> null)",
                                      R"(com.quillfern.android.launchViewIntent("appplace://store/game") -> null)"}));
  EXPECT_TRUE(opened.empty()) << "the native side opens them, not the desktop's opener";

  // Simulated extensions outlive the test. Left in place, they would turn the debug lines that the
  // table test expects into native calls.
  qf::clearSimulatedExtensions();
  services::forgetProcessContexts();
}

} // namespace
