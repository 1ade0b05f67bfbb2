// Runs qfhost headless on the word game's descriptor with a script that quits
// after the first frame, again and again, and prints the median wall and CPU
// time of the whole process: everything a start costs, dynamic linking and
// font set-up included.
//   bench_startup [RUNS]   (21 by default; the first run only warms the caches)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double GOAL_MS = 25;
// The median wall time on main before the games' art became SVG symbols
// (c747654), measured on the same machine in the same run as the first
// figures after it: that first frame is the host's, drawn before any art.
constexpr double BEFORE_SVG_ART_MS = 29;

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double ms(const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

struct Run {
  double wallMs = 0;
  double cpuMs = 0;
  bool ok = false;
};

Run runOnce(const std::string& script) {
  std::string descriptor = std::string(QF_APP_DIR) + "/descriptors/wordgame.xml";
  std::vector<const char*> argv = {QF_HOST,    "--app-dir", QF_APP_DIR,       "--descriptor", descriptor.c_str(),
                                   "--headless", "--clock",   "manual",         "--script",     script.c_str(),
                                   nullptr};
  Run run;
  double start = nowMs();
  pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(QF_HOST, const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.wallMs = nowMs() - start;
  run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 21;
  if (runs < 1) runs = 1;
  char dir[] = "/tmp/qf-startup-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  std::string script = std::string(dir) + "/first-frame.txt";
  std::ofstream(script) << "frames 1\nquit\n";

  std::vector<double> wall, cpu;
  runOnce(script);
  for (int i = 0; i < runs; ++i) {
    Run r = runOnce(script);
    if (!r.ok) {
      std::fprintf(stderr, "bench_startup: qfhost did not start and quit cleanly\n");
      return 1;
    }
    wall.push_back(r.wallMs);
    cpu.push_back(r.cpuMs);
  }
  unlink(script.c_str());
  rmdir(dir);
  double w = median(wall);
  std::printf("qfhost start-up to first frame, %d runs: median wall %.1f ms, median CPU %.1f ms "
              "(goal: under %.0f ms, and no worse than before the SVG art: %.0f ms) %s\n",
              runs, w, median(cpu), GOAL_MS, BEFORE_SVG_ART_MS, w < GOAL_MS ? "met" : "not met");
  return 0;
}
