// qfhost pointed at a fake game-data server: the start-up's statistics
// reach it, and the trace shows them without the player's values.
#include "fake_maker_server.hpp"
#include "game_data_answers.hpp"
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

// Runs qfhost through its start-up twice, once pointed at a fake game-data server and once at
// none, and compares what was sent with what the trace says.
TEST(GameDataRunTest, TheStartUpsStatisticsReachTheServerTheRunNames) {
  qf::fake::FakeMakerServer server;
  qf::fake::installGameDataAnswers(server);
  HostRun run = runHost("advance 999\nadvance 1\nframes 10\nsettle\nquit\n", appDir() / "descriptors" / "wordgame.xml",
                        std::nullopt, {"--server", "gamedata=" + server.base()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_TRUE(server.waitForRequests(2));
  std::set<std::string> stats;
  // A set is filled because neither the order of arrival nor a repeat matters here.
  for (const auto& request : server.requests("/api/logStat")) {
    auto fields = qf::fake::queryFields(request);
    EXPECT_FALSE(fields["device"].empty());
    EXPECT_EQ(fields["context"], "desktop");
    EXPECT_FALSE(fields["game_id"].empty());
    // A statistic with data becomes "36 unknown", one without stays "1". The contains check comes
    // first, as indexing would add an empty field.
    stats.insert(fields["stat"] + (fields.contains("data") ? " " + fields["data"] : ""));
  }
  EXPECT_EQ(stats, (std::set<std::string>{"36 unknown", "1"}));
  EXPECT_TRUE(run.find("stat", "1"));
}

TEST(GameDataRunTest, ARunNotPointedAtAServerSendsNothingAnywhere) {
  HostRun run = runHost("advance 999\nadvance 1\nframes 10\nquit\n", appDir() / "descriptors" / "wordgame.xml");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.find("api", "logStat failed: no server configured"));
  // The failed logStat must stop before any HTTP request is traced.
  EXPECT_TRUE(run.texts("http").empty());
}

} // namespace
