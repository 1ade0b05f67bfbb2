// The application as a player runs it: qfhost in a real window (under Xvfb
// when it is there, else on the display given), on the real clock, through
// the real present path. For each game its menu, play screen and paused
// screen: CPU a frame and the share of one core, and the run's peak memory;
// then the start-up to the first window frame beside a minimal SDL2 + cairo
// program, the two taking turns in the same run. Each figure stands beside
// its goal. Without Xvfb and a display it says so and measures nothing.
//   bench_window [--benchmark_filter=REGEX]   (runs when REGEX matches "window")
#include "window_runs.hpp"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace bench_window;

constexpr double SCREEN_GOAL_PERCENT = 2, PLAY_GOAL_MS = 3, MEMORY_GOAL_MB = 45, START_GOAL_RATIO = 1.15;
constexpr int START_RUNS = 21;

// How a script reaches each screen from the one before; a screen is measured
// over the frames that follow.
struct Game {
  const char* name;
  std::string descriptor;
  std::vector<Screen> screens;
};

std::vector<Game> games() {
  std::string app = QF_APP_DIR;
  std::string descriptors = app + "/descriptors/";
  const char* pause = "deactivate\nadvance 1000";
  return {
      {"word game", descriptors + "wordgame.xml",
       {{"menu", "advance 6000"}, {"play", "click **/btnNewGame\nadvance 1500"}, {"paused", pause}}},
      {"bubble shooter", descriptors + "bubble.xml",
       {{"menu", "advance 4100"},
        {"play", "click **/btnStart\nclick **/ContinueToGameButton\nadvance 1100\nmove 400,300"},
        {"paused", pause}}},
      {"piece puzzle", descriptors + "piecepuzzle.xml",
       {{"menu", "advance 4100"}, {"play", "click **/btnStart\nadvance 600"}, {"paused", pause}}},
      {"studio demo", QF_STUDIO_DEMO_DESCRIPTOR,
       {{"menu", "advance 5000"}, {"play", "click **/d_Play\nadvance 1000"}, {"paused", "click **/d_Pause\nadvance 300"}}},
      {"picker", descriptors + "picker.xml",
       {{"title page", "advance 2000"},
        {"word game in it", "click **/btn_showpage_2\nadvance 500\nclick **/btn_loadgame_wordgame\nadvance 5100"},
        {"title page after a game", "key back\nadvance 2000"}}},
  };
}

const char* verdict(bool met) { return met ? "met" : "NOT MET"; }

void reportGame(const Game& game, const Display& display) {
  GameRun run = playScreens(display, game.descriptor, game.screens);
  if (!run.ok) {
    std::printf("%-15s did not run through its screens: %s\n", game.name, run.error.c_str());
    return;
  }
  for (std::size_t i = 0; i < game.screens.size(); ++i) {
    const Screen& screen = game.screens[i];
    const ScreenFigures& f = run.screens[i];
    bool playing = std::string(screen.name) == "play";
    bool met = playing ? f.cpuMsPerFrame() < PLAY_GOAL_MS : f.percentOfCore() < SCREEN_GOAL_PERCENT;
    char goal[64];
    if (playing) std::snprintf(goal, sizeof goal, "goal: under %.0f ms a frame", PLAY_GOAL_MS);
    else std::snprintf(goal, sizeof goal, "goal: under %.0f %% of a core", SCREEN_GOAL_PERCENT);
    std::printf("%-15s %-24s %6.2f ms CPU a frame, %5.1f %% of a core, %5.1f frames/s   (%s) %s\n", game.name,
                screen.name, f.cpuMsPerFrame(), f.percentOfCore(), f.framesPerSecond(), goal, verdict(met));
  }
  std::printf("%-15s %-24s %6.1f MB                                          (goal: under %.0f MB) %s\n", game.name,
              "peak memory", run.peakMb, MEMORY_GOAL_MB, verdict(run.peakMb < MEMORY_GOAL_MB));
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void reportStartUp(const Display& display) {
  std::vector<double> hostWall, hostCpu, minimalWall, minimalCpu, minimalMb;
  std::string descriptor = std::string(QF_APP_DIR) + "/descriptors/wordgame.xml";
  for (int i = 0; i <= START_RUNS; ++i) {
    ProcessFigures host = firstWindowFrame(display, descriptor);
    ProcessFigures minimal = runMinimal(display, QF_MINIMAL_WINDOW);
    if (!host.ok || !minimal.ok) {
      forgetStartUpStorage();
      std::printf("start-up: %s did not show a frame and end cleanly\n", host.ok ? "the minimal program" : "qfhost");
      return;
    }
    if (i == 0) continue; // warms the caches
    hostWall.push_back(host.wallMs), hostCpu.push_back(host.cpuMs);
    minimalWall.push_back(minimal.wallMs), minimalCpu.push_back(minimal.cpuMs), minimalMb.push_back(minimal.peakMb);
  }
  forgetStartUpStorage();
  double ratio = median(hostWall) / median(minimalWall);
  std::printf("start-up to the first window frame, %d runs each: qfhost %.0f ms wall, %.0f ms CPU; "
              "minimal SDL2 + cairo %.0f ms wall, %.0f ms CPU, %.1f MB; wall ratio %.2f (goal: within %.2f) %s\n",
              START_RUNS, median(hostWall), median(hostCpu), median(minimalWall), median(minimalCpu),
              median(minimalMb), ratio, START_GOAL_RATIO, verdict(ratio <= START_GOAL_RATIO));
}

} // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure shows as it comes
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const std::string flag = "--benchmark_filter=";
    if (arg.rfind(flag, 0) == 0 && !std::regex_search("window", std::regex(arg.substr(flag.size())))) return 0;
  }
  std::string why;
  auto display = Display::open(&why);
  if (!display) {
    std::printf("bench_window: skipped (%s)\n", why.c_str());
    return 0;
  }
  std::printf("qfhost in a window on %s, real clock; each screen over %d frames\n", display->name().c_str(),
              FRAMES_MEASURED);
  for (const Game& game : games()) reportGame(game, *display);
  reportStartUp(*display);
  return 0;
}
