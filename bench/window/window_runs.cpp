/*
 * Starts programs as child processes and measures them from outside. Display::open picks the X
 * display whose name each child gets through spawn, and waitFor collects a child's exit state, CPU
 * time and peak memory once it ends. For the figures of single screens, playScreens polls the
 * trace that qfhost writes while it runs, and reads CPU and wall time as the script passes certain
 * lines. The start-up runs need no polling: they time a process from spawn to its end.
 */
#include "window_runs.hpp"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace bench_window {
namespace fs = std::filesystem;
namespace {

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double ms(const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

pid_t spawn(const std::vector<std::string>& args, const std::string& display) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  dup2(null, 2);
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  // Set in the child alone, after the fork: SDL must open its window on the X display, and the
  // dummy audio driver needs no sound device.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  // Reached only when execv fails. _exit leaves out the exit handlers and stdio buffers copied
  // from the parent, and the code 127 makes waitFor report a failed run.
  _exit(127);
}

struct Ended {
  bool ok = false;
  double cpuMs = 0, peakMb = 0;
};

// Blocks until the child ends and reaps it, so a pid can be waited for just once. Anything but a
// normal exit with code 0, a signal included, leaves ok false.
Ended waitFor(pid_t pid) {
  int status = 0;
  rusage usage{};
  Ended e;
  if (wait4(pid, &status, 0, &usage) != pid) return e;
  e.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  e.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  // Linux gives ru_maxrss in kilobytes: 46080 becomes 45 MB.
  e.peakMb = double(usage.ru_maxrss) / 1024;
  return e;
}

// CPU time of every thread the process has now, in ms (to the nanosecond,
// where /proc/PID/stat counts in hundredths of a second).
double threadCpuMs(pid_t pid) {
  double total = 0;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    double ns = 0;
    // The first number in schedstat is the thread's time on the CPU in nanoseconds, so 2500000
    // adds 2.5 ms. A thread that ends before its file is read adds nothing.
    if (in >> ns) total += ns / 1e6;
  }
  return total;
}

// The script lines qfhost has begun so far, as its trace shows them.
class TraceWatch {
public:
  explicit TraceWatch(fs::path file) : file_(std::move(file)) {}
  // Reads on from where the last call stopped and returns the running total. While the trace file
  // does not exist yet, the read fails and the total stays as it was.
  int scriptLines() {
    std::ifstream in(file_);
    in.seekg(offset_);
    std::string line;
    while (std::getline(in, line)) {
      // offset_ stays at the start of this unfinished line, so the next call reads it whole and
      // counts it once.
      if (in.eof()) break; // a line still being written
      offset_ += std::streamoff(line.size() + 1);
      std::istringstream words(line);
      std::string ms, category;
      if (words >> ms >> category && category == "script") ++lines_;
    }
    return lines_;
  }

private:
  fs::path file_;
  std::streamoff offset_ = 0;
  int lines_ = 0;
};

fs::path freshFolder() {
  fs::path dir = fs::temp_directory_path() / ("qf-window-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

} // namespace

std::unique_ptr<Display> Display::open(std::string* why) {
  // A DISPLAY that is set and not empty is taken before Xvfb is looked for; server 0 keeps the
  // destructor from stopping it.
  if (const char* given = std::getenv("DISPLAY"); given && *given)
    return std::unique_ptr<Display>(new Display(given, 0));
  std::string xvfb;
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
    if (access((std::string(dir) + "Xvfb").c_str(), X_OK) == 0) xvfb = std::string(dir) + "Xvfb";
  if (xvfb.empty()) {
    *why = "no display and no Xvfb";
    return nullptr;
  }
  for (int n = 90; n < 140; ++n) {
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(n), lock = "/tmp/.X" + std::to_string(n) + "-lock";
    if (fs::exists(socket) || fs::exists(lock)) continue;
    std::string name = ":" + std::to_string(n);
    pid_t server = spawn({xvfb, name, "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, "");
    // Waits up to five seconds, 100 times 50 ms, for the server's socket to appear.
    for (int i = 0; i < 100 && !fs::exists(socket); ++i) {
      if (waitpid(server, nullptr, WNOHANG) == server) break; // taken meanwhile
      pause(50);
    }
    if (fs::exists(socket)) return std::unique_ptr<Display>(new Display(name, server));
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }
  *why = "Xvfb found no free display";
  return nullptr;
}

// Waiting after the signal reaps the server, so it does not stay behind as a zombie.
Display::~Display() {
  if (!server_) return;
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}

GameRun playScreens(const Display& display, const std::string& descriptor, const std::vector<Screen>& screens) {
  GameRun run;
  fs::path dir = freshFolder();
  // Screen i is measured from its `frames` line to the line after it.
  std::vector<int> measuredLine;
  std::ostringstream script;
  int lines = 0;
  for (const Screen& s : screens) {
    std::string reach = s.reach;
    // Counts lines as the trace will. If the first screen is reached by one line and the second by
    // two, their frames lines are 2 and 5.
    lines += 1 + int(std::count(reach.begin(), reach.end(), '\n'));
    script << reach << "\nframes " << FRAMES_MEASURED << "\n";
    measuredLine.push_back(++lines);
  }
  // Also gives the last screen a line after its frames line, which the loop below waits for to
  // close that measurement.
  script << "quit\n";
  std::ofstream(dir / "screens.txt") << script.str();
  pid_t host = spawn({QF_HOST, "--app-dir", QF_APP_DIR, "--descriptor", descriptor, "--clock", "real", "--seed", "3",
                      "--storage", (dir / "storage").string(), "--trace", (dir / "trace.txt").string(), "--script",
                      (dir / "screens.txt").string()},
                     display.name());
  TraceWatch trace(dir / "trace.txt");
  double startedAt = nowMs();
  for (int line : measuredLine) {
    ScreenFigures f;
    f.frames = FRAMES_MEASURED;
    double cpuBefore = 0, wallBefore = 0;
    for (int phase = 0; phase < 2 && run.error.empty();) {
      int seen = trace.scriptLines();
      if (seen >= line + phase) {
        double cpu = threadCpuMs(host), wall = nowMs();
        if (phase == 0) cpuBefore = cpu, wallBefore = wall;
        else f.cpuMs = cpu - cpuBefore, f.wallMs = wall - wallBefore;
        ++phase;
      } else if (waitpid(host, nullptr, WNOHANG) == host) {
        // The child is already reaped here, so this path returns without waitFor. The folder moves
        // to a fixed name, replacing that of an earlier failure, so that its trace can still be
        // read.
        fs::path keep = fs::temp_directory_path() / "qf-window-bench-failed";
        fs::remove_all(keep);
        fs::rename(dir, keep);
        run.error = "qfhost ended early (its trace: " + (keep / "trace.txt").string() + ")";
        return run;
      } else if (nowMs() - startedAt > 120000) {
        run.error = "qfhost took over two minutes";
      } else {
        pause(5);
      }
    }
    if (!run.error.empty()) break;
    run.screens.push_back(f);
  }
  // After a timeout the host must be told to end, or waitFor could block for good.
  if (!run.error.empty()) kill(host, SIGTERM);
  Ended end = waitFor(host);
  run.peakMb = end.peakMb;
  run.ok = run.error.empty() && end.ok;
  // Set only when there is no error yet, so a timeout keeps its own message.
  if (run.error.empty() && !end.ok) run.error = "qfhost did not end cleanly";
  fs::remove_all(dir);
  return run;
}

ProcessFigures firstWindowFrame(const Display& display, const std::string& descriptor) {
  // The storage a player's earlier runs left, as the warm-up run leaves it.
  fs::path dir = fs::temp_directory_path() / ("qf-window-bench-start-" + std::to_string(getpid()));
  // Unlike freshFolder, this keeps what is there: the process id in the name leads each run of
  // this process to the same storage.
  fs::create_directories(dir);
  std::ofstream(dir / "first-frame.txt") << "frames 1\nquit\n";
  ProcessFigures p;
  // The clock starts after the script is written, so that work stays out of the wall time.
  double start = nowMs();
  pid_t host = spawn({QF_HOST, "--app-dir", QF_APP_DIR, "--descriptor", descriptor, "--clock", "real", "--storage",
                      (dir / "storage").string(), "--script", (dir / "first-frame.txt").string()},
                     display.name());
  Ended end = waitFor(host);
  p.wallMs = nowMs() - start;
  p.ok = end.ok, p.cpuMs = end.cpuMs, p.peakMb = end.peakMb;
  return p;
}

void forgetStartUpStorage() {
  // The path must match the one firstWindowFrame builds.
  fs::remove_all(fs::temp_directory_path() / ("qf-window-bench-start-" + std::to_string(getpid())));
}

ProcessFigures runMinimal(const Display& display, const std::string& program) {
  ProcessFigures p;
  double start = nowMs();
  // Goes through the same spawn and waitFor as qfhost, so both wall times carry the same overhead.
  Ended end = waitFor(spawn({program}, display.name()));
  p.wallMs = nowMs() - start;
  p.ok = end.ok, p.cpuMs = end.cpuMs, p.peakMb = end.peakMb;
  return p;
}

} // namespace bench_window
