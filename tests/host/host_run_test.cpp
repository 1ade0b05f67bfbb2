// qfhost runs headless on the manual clock; the trace tells what it did.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct TraceLine {
  long long ms;
  std::string category, text;
};

struct HostRun {
  int exitCode = -1;
  std::vector<TraceLine> trace;
  bool traceWritten = false;
  std::string errors;

  std::vector<std::string> texts(const std::string& category) const {
    std::vector<std::string> out;
    for (auto& l : trace)
      if (l.category == category) out.push_back(l.text);
    return out;
  }
  // The first line of that category and text, or null.
  const TraceLine* find(const std::string& category, const std::string& text) const {
    for (auto& l : trace)
      if (l.category == category && l.text == text) return &l;
    return nullptr;
  }
};

// ctest names the application folder; run by hand, set QF_APP_DIR.
fs::path appDir() {
  const char* dir = std::getenv("QF_APP_DIR");
  if (!dir) ADD_FAILURE() << "QF_APP_DIR is not set";
  return dir ? dir : "";
}

fs::path scratch() {
  fs::path dir = fs::path(::testing::TempDir()) /
                 ("host-run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs qfhost with the script, optionally on `descriptor`, storage kept in the scratch folder.
HostRun runHost(const std::string& script, const std::optional<fs::path>& descriptor = std::nullopt) {
  fs::path dir = scratch();
  std::ofstream(dir / "script.txt") << script;
  std::vector<std::string> args{(appDir() / "qfhost").string(), "--app-dir", appDir().string(), "--headless",
                                "--clock", "manual", "--script", (dir / "script.txt").string(), "--trace",
                                (dir / "trace.txt").string(), "--storage", (dir / "storage").string()};
  if (descriptor) {
    args.push_back("--descriptor");
    args.push_back(descriptor->string());
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string errorFile = (dir / "stderr.txt").string();
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  HostRun run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.errors = readFile(errorFile);
  run.traceWritten = fs::exists(dir / "trace.txt");
  std::ifstream trace(dir / "trace.txt");
  for (std::string line; std::getline(trace, line);) {
    std::istringstream in(line);
    TraceLine t;
    in >> t.ms >> t.category;
    std::getline(in >> std::ws, t.text);
    run.trace.push_back(t);
  }
  return run;
}

constexpr const char* TO_START = "advance 999\nadvance 1\nquit\n";

TEST(HostRunTest, PickerBuildStartsInTwoStages) {
  HostRun run = runHost(TO_START);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  auto at = [&](const std::string& category, const std::string& text) {
    const TraceLine* line = run.find(category, text);
    EXPECT_TRUE(line) << text;
    return line ? line->ms : -1;
  };
  EXPECT_EQ(at("setting", "id=com.quillfern.combo"), 0);
  EXPECT_EQ(at("setting", "mod=multi"), 0);
  EXPECT_EQ(at("devlog", "QFGameWrapper: immediateStartup()"), 0);
  EXPECT_EQ(at("debug", "Desktop Context"), 0);
  EXPECT_EQ(at("devlog", "QFGameWrapper: delayedStartup"), 1000);
  EXPECT_EQ(at("debug", "Fully Initialized."), 1000);
  EXPECT_EQ(run.texts("debug").back(), "Fully Initialized.");
  EXPECT_LT(run.find("debug", "Desktop Context"), run.find("devlog", "QFGameWrapper: delayedStartup"));
  EXPECT_TRUE(run.find("stat", "1"));
}

TEST(HostRunTest, EveryShippedDescriptorStarts) {
  for (const char* name : {"picker", "wordgame", "bubble", "piecepuzzle", "mahjong", "tripeaks", "slidematch",
                           "fallingblocks"}) {
    HostRun run = runHost(TO_START, appDir() / "descriptors" / (std::string(name) + ".xml"));
    ASSERT_EQ(run.exitCode, 0) << name << ": " << run.errors;
    const TraceLine* done = run.find("debug", "Fully Initialized.");
    ASSERT_TRUE(done) << name;
    EXPECT_EQ(done->ms, 1000) << name;
    bool picker = std::string(name) == "picker";
    EXPECT_EQ(bool(run.find("debug", "Single.")), !picker) << name;
    EXPECT_TRUE(run.find("setting", "ctx=desktop")) << name;
    if (!picker) {
      EXPECT_TRUE(run.find("setting", std::string("id=com.quillfern.") + name)) << name;
    }
  }
}

TEST(HostRunTest, EachAdKeyGetsItsOwnGuardedCreationInTheFixedOrder) {
  HostRun run = runHost(TO_START, fs::path(QF_HOST_TEST_DESCRIPTORS) / "ads.xml");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> adLines;
  for (auto& text : run.texts("debug"))
    if (text.rfind("Created Ad Provider:", 0) == 0 || text.rfind("Error setting up", 0) == 0) adLines.push_back(text);
  EXPECT_EQ(adLines, (std::vector<std::string>{"Created Ad Provider:admob", "Created Ad Provider:testRewardVideoAd",
                                               "Created Ad Provider:huale", "Created Ad Provider:vungle",
                                               "Error setting up vungle newtork", "Created Ad Provider:mobilecore"}));
  EXPECT_TRUE(run.find("setting", "vun=(not shown)")) << "ad network ids stay out of the trace";
  EXPECT_TRUE(run.find("debug", "Fully Initialized."));
}

TEST(HostRunTest, ADescriptorThatCannotServeStopsTheRunBeforeAnythingIsWritten) {
  fs::path dir = fs::path(::testing::TempDir()) / "host-run-faults";
  fs::create_directories(dir);
  struct Case {
    const char* file;
    std::optional<std::string> content; // none: the file does not exist
    const char* fault;
  } cases[] = {
      {"missing.xml", std::nullopt, "no such file"},
      {"empty.xml", "", "is empty"},
      {"blank.xml", "  \n\t\n", "is empty"},
      {"broken.xml", "<application><id>com.x</id>\n<description>\n</application>", "line 3"},
      {"noid.xml", "<application><description/></application>", "names no application"},
      {"badid.xml", "<application><id>../escape</id></application>", "may hold only"},
  };
  for (const Case& c : cases) {
    fs::path file = dir / c.file;
    fs::remove(file);
    if (c.content) std::ofstream(file) << *c.content;
    HostRun run = runHost(TO_START, file);
    EXPECT_EQ(run.exitCode, 1) << c.file;
    EXPECT_NE(run.errors.find(file.string()), std::string::npos) << c.file << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.fault), std::string::npos) << c.file << ": " << run.errors;
    EXPECT_FALSE(run.traceWritten) << c.file;
  }
}

} // namespace
