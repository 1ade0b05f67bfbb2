/*
 * Starts qfhost as a child process, waits for it to end, and turns the files it leaves behind into
 * values a test can check. runHost writes the script into a scratch folder, builds the command
 * line, hands it to runQfhost and then parses the trace into time, category and text. The scratch
 * folder takes its name from the running test, so runHost has to be called from inside one. The
 * lookups on the result compare whole strings, not parts of them.
 */
#include "host_run.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

std::vector<std::string> HostRun::texts(const std::string& category) const {
  std::vector<std::string> out;
  for (auto& l : trace)
    if (l.category == category) out.push_back(l.text);
  return out;
}

// The pointer leads into `trace`, so it lasts as long as this run's vector is left unchanged. Two
// results from one run can be compared to learn which line came first.
const TraceLine* HostRun::find(const std::string& category, const std::string& text) const {
  for (auto& l : trace)
    if (l.category == category && l.text == text) return &l;
  return nullptr;
}

std::size_t HostRun::count(const std::string& category, const std::string& text) const {
  return std::size_t(std::count_if(trace.begin(), trace.end(), [&](const TraceLine& line) {
    return line.category == category && line.text == text;
  }));
}

fs::path appDir() {
  const char* dir = std::getenv("QF_APP_DIR");
  // ADD_FAILURE marks the test as failed but does not leave the function, so an empty path still
  // goes back to the caller.
  if (!dir) ADD_FAILURE() << "QF_APP_DIR is not set";
  return dir ? dir : "";
}

// A second call in the same test names the same folder and empties it. Files that must outlast the
// next runHost belong elsewhere.
fs::path scratch() {
  // The process id keeps test runs of several build trees at once apart.
  fs::path dir = fs::path(::testing::TempDir()) /
                 ("host-run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

namespace {

std::string readFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// With QF_KEEP_TRACES naming a folder, every run's trace is copied there under
// its test's name, so the traces of two builds can be compared line by line.
void keepTrace(const fs::path& trace) {
  const char* folder = std::getenv("QF_KEEP_TRACES");
  if (!folder || !fs::exists(trace)) return;
  // Both statics live across calls, numbering the runs of one test from 0: its second run ends in
  // ".1.txt", and a change of test name starts again at 0.
  static int runsOfThisTest = 0;
  static std::string lastTest;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside_a_test";
  runsOfThisTest = name == lastTest ? runsOfThisTest + 1 : 0;
  lastTest = name;
  // Parameterised tests have slashes in their names, which would otherwise be taken for folders.
  for (char& c : name)
    if (c == '/') c = '_';
  fs::create_directories(folder);
  fs::copy_file(trace, fs::path(folder) / (name + "." + std::to_string(runsOfThisTest) + ".txt"),
                fs::copy_options::overwrite_existing);
}

} // namespace

ProgramRun runQfhost(const std::vector<std::string>& args, const fs::path& dir) {
  std::vector<std::string> command{(appDir() / "qfhost").string()};
  command.insert(command.end(), args.begin(), args.end());
  // The pointers lead into the strings of `command`, which must stay unchanged until the spawn.
  // The closing null ends the list.
  std::vector<char*> argv;
  for (auto& a : command) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string outputFile = (dir / "stdout.txt").string(), errorFile = (dir / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ProgramRun run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, the same value as one that could not be started.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.output = readFile(outputFile);
  run.errors = readFile(errorFile);
  return run;
}

HostRun runHost(const std::string& script, const std::optional<fs::path>& descriptor,
                const std::optional<fs::path>& applicationFolder, const std::vector<std::string>& extraArgs) {
  fs::path dir = scratch();
  std::ofstream(dir / "script.txt") << script;
  std::vector<std::string> args{"--app-dir", applicationFolder.value_or(appDir()).string(), "--headless", "--clock",
                                "manual", "--script", (dir / "script.txt").string(), "--trace",
                                (dir / "trace.txt").string(), "--storage", (dir / "storage").string(),
                                "--frame-check"};
  if (descriptor) {
    args.push_back("--descriptor");
    args.push_back(descriptor->string());
  }
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  ProgramRun program = runQfhost(args, dir);
  HostRun run;
  run.exitCode = program.exitCode;
  run.errors = program.errors;
  run.traceWritten = fs::exists(dir / "trace.txt");
  keepTrace(dir / "trace.txt");
  std::ifstream trace(dir / "trace.txt");
  for (std::string line; std::getline(trace, line);) {
    std::istringstream in(line);
    // A line "1000 debug Fully Initialized." becomes 1000, "debug" and "Fully Initialized."; the
    // text keeps its inner spaces.
    TraceLine t;
    in >> t.ms >> t.category;
    std::getline(in >> std::ws, t.text);
    run.trace.push_back(t);
  }
  return run;
}
