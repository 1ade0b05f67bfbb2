// qfhost with a fixture game that drives the coins service by name against a
// fake coins server: the calls reach the service and the server, the game
// hears how its grant ended, and no secret of the login reaches the trace.
#include "coins_answers.hpp"
#include "fake_maker_server.hpp"
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(CoinsRunTest, TheGamesCoinsCallsReachTheServerAndTheTraceKeepsTheLoginsSecrets) {
  qf::fake::FakeMakerServer server;
  auto accounts = qf::fake::installCoinsAnswers(server);
  fs::path dir = fs::path(::testing::TempDir()) / ("coins-run-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Named after a fixture game, so that the build has its module.
  fs::copy_file(fs::path(QF_HOST_TEST_DESCRIPTORS) / "coins.xml", dir / "game_full.xml",
                fs::copy_options::overwrite_existing);
  // Each step settles: the replies take real time to come back, the manual clock waits for them.
  HostRun run = runHost("settle\nadvance 1500\nsettle\nclick **/btn_coinsinit\nsettle\nadvance 1000\nsettle\n"
                        "click **/btn_coinsgrant\nsettle\nadvance 1000\nsettle\nclick **/btn_coinsuser\nsettle\nquit\n",
                        dir / "game_full.xml", fs::path(QF_GAMES_APP_DIR), {"--server", "coins=" + server.base()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  EXPECT_TRUE(run.find("coins", "logged in"));
  EXPECT_TRUE(run.find("coins", "grantAppInstall com.quillfern.game_full"));
  EXPECT_TRUE(run.find("coins", "grantCurrency gold 5 (fixture, button)"));
  EXPECT_TRUE(run.find("log", "API log:grant succeeded")) << "the game's success callback ran";
  EXPECT_TRUE(run.find("log", "API log:coins logged in true guest false"));
  EXPECT_EQ(server.requests("/api/grantCurrency").size(), 1u);

  auto login = qf::fake::queryFields(server.requests("/api/loginFromDevice").at(0));
  std::string device = login["device"];
  EXPECT_EQ(accounts->balance(device, "gold"), qf::fake::CoinsAccounts::INSTALL_BONUS + 5);
  auto grant = qf::fake::queryFields(server.requests("/api/grantCurrency").at(0));
  for (const std::string& secret : {grant["auth"], login["install_secret"], "Player " + device})
    for (const auto& line : run.trace)
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.category << " " << line.text;
  fs::remove_all(dir);
}

} // namespace
