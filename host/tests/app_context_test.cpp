// The store link table, read for each context after it was made.
#include "host/core/app_context.hpp"
#include "host/core/host_services.hpp"
#include "host/core/settings.hpp"

#include "qf/files.hpp"
#include "qf/log.hpp"
#include "qf/loop.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace host;

namespace {

// The text begins with the three bytes of a UTF-8 byte order mark, so a table that has one must
// still parse. The names and addresses are unique to their platform's element, which lets a test
// tell from the links alone which rows a context read. The row named "never" must not turn up in
// any context.
constexpr const char* TABLE = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                              "<directLinks>\n"
                              "  <desktop><link name=\"air.com.quillfern.bubble\" uri=\"https://example.com/bubble\"/></desktop>\n"
                              "  <ark>\n"
                              "    <link name=\"bubble\" uri=\"https://ark.example/b\"/>\n"
                              "    <link name=\"air.com.quillfern.mahjong\" uri=\"https://ark.example/m?x=1\"/>\n"
                              "  </ark>\n"
                              "  <googleplay><link name=\"com.quillfern.bubble\" uri=\"market://details\"/></googleplay>\n"
                              "  <mobiroo><link name=\"never\" uri=\"https://mobiroo.example/\"/></mobiroo>\n"
                              "</directLinks>\n";

class AppContextTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder carries the running test's name, so a table written by one test is not found by
    // another.
    folder = std::filesystem::path(::testing::TempDir()) /
             ("links-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder);
    qf::Files::setApplicationFolder(folder);
    settings.loadXML("<application><id>com.test.app</id></application>");
  }
  StoreContextNeeds needs() { return {{services, traceDebug()}, settings, servers}; }
  // The application folder is static state that outlives the fixture, so it is put back to empty
  // for whatever test runs next.
  void TearDown() override { qf::Files::setApplicationFolder({}); }
  // The stream is a temporary that closes at the end of the statement, so the whole text is on
  // disk before a context looks for it.
  void writeTable(const std::string& text) { std::ofstream(folder / AppContext::DIRECT_LINKS_FILE) << text; }
  std::filesystem::path folder;
  qf::trace::Capture capture;
  ALSettings settings;
  HostServices services;
  services::ServerAddresses servers;
};

TEST_F(AppContextTest, EachContextTakesItsOwnPlatformsLinksOnALaterTurn) {
  writeTable(TABLE);
  using Links = std::vector<AppPurchasePageLinks>;
  struct Case {
    const char* name;
    std::shared_ptr<AppContext> (*factory)(const StoreContextNeeds&);
    Links links;
  } cases[] = {
      {"desktop", &AppContext::desktopContext, {{"air.com.quillfern.bubble", "https://example.com/bubble"}}},
      {"ark", &AppContext::arkContext,
       {{"bubble", "https://ark.example/b"}, {"air.com.quillfern.mahjong", "https://ark.example/m?x=1"}}},
      // Mobiroo builds read the Ark rows.
      {"mobiroo", &AppContext::mobirooContext,
       {{"bubble", "https://ark.example/b"}, {"air.com.quillfern.mahjong", "https://ark.example/m?x=1"}}},
      {"googleplay", &AppContext::googlePlayContext,
       {{"com.quillfern.bubble", "market://details&referrer=utm_source%3Dcom.test.app"}}},
      {"tstore", &AppContext::tstoreContext, {}},
  };
  for (const Case& c : cases) {
    auto context = c.factory(needs());
    EXPECT_TRUE(context->directLinks.empty()) << c.name << ": the table arrives later";
    // No time passes here, but the loop takes a turn, and that turn delivers the table.
    qf::Loop::instance().advance(0);
    EXPECT_EQ(context->directLinks, c.links) << c.name;
  }
  EXPECT_TRUE(capture.contains("debug", "links loaded"));
}

TEST_F(AppContextTest, ATableThatCannotBeReadLeavesTheLinksEmpty) {
  // A missing table logs only the loading error. A cut-off one counts as loaded and then fails to
  // parse. A well-formed one under another root gives no links and no error.
  struct Case {
    std::optional<std::string> table;
    std::vector<std::string> lines;
  } cases[] = {
      {std::nullopt, {"Error loading direct link XML."}},
      {"<directLinks><desktop><link name=\"a\"", {"links loaded", "Could not parse direct link xml data."}},
      {"<other><desktop><link name=\"a\" uri=\"b\"/></desktop></other>", {"links loaded"}},
  };
  for (const Case& c : cases) {
    // The first case writes no file, so one left in the temp folder by an earlier run would spoil
    // it. Removing a file that is not there does no harm.
    std::filesystem::remove(folder / AppContext::DIRECT_LINKS_FILE);
    if (c.table) writeTable(*c.table);
    capture.clear();
    auto context = AppContext::desktopContext(needs());
    qf::Loop::instance().advance(0);
    EXPECT_TRUE(context->directLinks.empty()) << c.table.value_or("(none)");
    EXPECT_EQ(capture.texts("debug"), c.lines) << c.table.value_or("(none)");
  }
}

TEST_F(AppContextTest, AContextGoneBeforeTheTableArrivesIsLeftAlone) {
  writeTable(TABLE);
  // The test drops its reference before the loop turns, so the table arrives with no context to
  // take it. Even "links loaded" must then stay out of the log.
  AppContext::desktopContext(needs()).reset();
  qf::Loop::instance().advance(0);
  EXPECT_TRUE(capture.texts("debug").empty());
}

} // namespace
