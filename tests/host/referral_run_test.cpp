// qfhost reporting its install through the simulated referral extension to a
// fake game-data server: a run killed while the report is on its way leaves
// the acceptance store as it was, the next start sends the report again, and
// once accepted it is never sent again.
#include "fake_maker_server.hpp"
#include "host_run.hpp"
#include "referral_answers.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* LOG_INSTALL = "/api/logInstall";

// Starts qfhost with `args` and leaves it running.
pid_t startQfhost(const std::vector<std::string>& args, const fs::path& dir) {
  std::vector<std::string> command{(appDir() / "qfhost").string()};
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : command) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string errors = (dir / "killed-stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits (bounded) until the install report reached the server; the run's
// statistics arrive there too, before or after it.
bool waitForReport(const qf::fake::FakeMakerServer& server) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (server.requests(LOG_INSTALL).empty()) {
    if (std::chrono::steady_clock::now() > end) return false;
    server.waitForRequests(server.requests().size() + 1, std::chrono::milliseconds(200));
  }
  return true;
}

class ReferralRunTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Apart from the runs' own scratch folders: the storage outlives each run.
    dir = fs::path(::testing::TempDir()) / ("referral-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    storage = dir / "kept-storage";
    std::ofstream(dir / "extensions.json") << R"({"com.zpk.extensions.referral": {
      "init": {}, "getDeviceID": {"result": "d-run-1"}, "getPackageName": {"result": "com.quillfern.wordgame"},
      "getReferralTag": {"result": ""}, "getReferral": {"result": ["raw_referrer", "utm_source=run"]}}})";
    std::ofstream(dir / "wait.txt") << "advance 60000\n";
    qf::fake::installReferralAnswers(server);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<std::string> waitingRunArgs() const {
    return {"--app-dir", appDir().string(), "--descriptor", (appDir() / "descriptors" / "wordgame.xml").string(),
            "--headless", "--clock", "real", "--script", (dir / "wait.txt").string(), "--storage", storage.string(),
            "--extensions", (dir / "extensions.json").string(), "--server", "gamedata=" + server.base()};
  }
  // One whole run that waits for the report's reply.
  HostRun completeRun() {
    return runHost("settle\nadvance 3000\nsettle\nquit\n", std::nullopt, std::nullopt,
                   {"--descriptor", (appDir() / "descriptors" / "wordgame.xml").string(),
                    "--storage", storage.string(), "--extensions", (dir / "extensions.json").string(), "--server",
                    "gamedata=" + server.base()});
  }
  // What lies in the stores folder besides complete stores.
  std::vector<std::string> strayStoreFiles() const {
    std::vector<std::string> stray;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(storage / "stores", ec))
      if (entry.path().extension() != ".store") stray.push_back(entry.path().filename().string());
    return stray;
  }

  fs::path dir, storage;
  qf::fake::FakeMakerServer server;
};

TEST_F(ReferralRunTest, AReportCutOffByAKilledRunIsSentAgainUntilAccepted) {
  server.fault(LOG_INSTALL, qf::fake::Fault::Silent);
  pid_t pid = startQfhost(waitingRunArgs(), dir);
  ASSERT_GT(pid, 0);
  bool arrived = waitForReport(server);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(arrived) << "the killed run never sent its report";
  ASSERT_EQ(server.requests(LOG_INSTALL).size(), 1u);
  EXPECT_TRUE(strayStoreFiles().empty());

  server.fault(LOG_INSTALL, qf::fake::Fault::None);
  HostRun next = completeRun();
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_TRUE(next.find("referral", "zpk sent"));
  EXPECT_TRUE(next.find("referral", "zpk accepted"));
  ASSERT_EQ(server.requests(LOG_INSTALL).size(), 2u);
  auto fields = qf::fake::formFields(server.requests(LOG_INSTALL)[1].body);
  EXPECT_EQ(fields["ref_raw_referrer"], "utm_source=run");
  EXPECT_TRUE(strayStoreFiles().empty());

  HostRun after = completeRun();
  ASSERT_EQ(after.exitCode, 0) << after.errors;
  EXPECT_TRUE(after.find("referral", "zpk already accepted"));
  EXPECT_EQ(server.requests(LOG_INSTALL).size(), 2u);
  for (const auto& line : after.trace) EXPECT_EQ(line.text.find("damaged"), std::string::npos) << line.text;
}

} // namespace
