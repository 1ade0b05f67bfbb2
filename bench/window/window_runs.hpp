#pragma once
// Runs of qfhost and of the minimal program in a window, watched from outside:
// CPU time of every thread, wall time, peak memory.
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench_window {

constexpr int FRAMES_MEASURED = 150;

// An X display to open windows on: a private Xvfb when there is one, else $DISPLAY.
class Display {
public:
  static std::unique_ptr<Display> open(std::string* why);
  ~Display();
  const std::string& name() const { return name_; }

private:
  Display(std::string name, pid_t server) : name_(std::move(name)), server_(server) {}
  std::string name_;
  pid_t server_; // 0: a display we did not start
};

struct Screen {
  const char* name;
  const char* reach; // script lines that lead to it from the screen before
};

struct ScreenFigures {
  double cpuMs = 0, wallMs = 0;
  int frames = 0;
  double cpuMsPerFrame() const { return cpuMs / frames; }
  double percentOfCore() const { return 100 * cpuMs / wallMs; }
  double framesPerSecond() const { return 1000 * frames / wallMs; }
};

struct GameRun {
  bool ok = false;
  std::string error;
  std::vector<ScreenFigures> screens;
  double peakMb = 0;
};

// Plays the descriptor's screens in turn, each measured over FRAMES_MEASURED frames.
GameRun playScreens(const Display& display, const std::string& descriptor, const std::vector<Screen>& screens);

struct ProcessFigures {
  bool ok = false;
  double wallMs = 0, cpuMs = 0, peakMb = 0;
};

// qfhost from its start to its first frame in a window, and its end; every
// run uses the same storage, which forgetStartUpStorage removes.
ProcessFigures firstWindowFrame(const Display& display, const std::string& descriptor);
void forgetStartUpStorage();
ProcessFigures runMinimal(const Display& display, const std::string& program);

} // namespace bench_window
