// qfhost with both analytics services and a fake collector: the launch,
// the session and the events reach it, and neither the tracking id nor the
// API key shows in the trace.
#include "fake_maker_server.hpp"
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(AnalyticsRunTest, TheRunsEventsReachTheCollectorAndTheTraceWithoutTheirKeys) {
  qf::fake::FakeMakerServer collector;
  collector.answer("/collect", [](const qf::fake::ReceivedRequest&) { return qf::fake::Reply::text("", 204); });
  // Named after a fixture game, so that the build has its module.
  fs::path dir = fs::path(::testing::TempDir()) / ("analytics-run-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::copy_file(fs::path(QF_HOST_TEST_DESCRIPTORS) / "analytics.xml", dir / "game_full.xml",
                fs::copy_options::overwrite_existing);
  HostRun run = runHost("advance 1000\nadvance 10\nframes 5\ndeactivate\nframes 5\nquit\n", dir / "game_full.xml",
                        fs::path(QF_GAMES_APP_DIR), {"--server", "analytics=" + collector.base() + "collect"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.find("track", "page view GameLaunch"));
  EXPECT_TRUE(run.find("track", "session start"));
  EXPECT_TRUE(run.find("track", "event GameDeactivate"));

  // Reports go one after another; a run this short ends before the last.
  ASSERT_TRUE(collector.waitForRequests(1));
  auto bodies = collector.requests("/collect");
  EXPECT_NE(bodies.at(0).body.find(R"("page":"GameLaunch")"), std::string::npos) << bodies.at(0).body;
  EXPECT_NE(bodies.at(0).body.find("UA-5550123-7"), std::string::npos) << "the id goes to the collector";

  for (const auto& line : run.trace) {
    EXPECT_EQ(line.text.find("UA-5550123-7"), std::string::npos) << line.category << " " << line.text;
    EXPECT_EQ(line.text.find("FLRK3Y9Q8W7E6R5T4Y3U"), std::string::npos) << line.category << " " << line.text;
  }
  fs::remove_all(dir);
}

} // namespace
