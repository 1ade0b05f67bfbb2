// The tri-peaks module as the host runs it: loaded from the application
// folder by the real loader, headless on the manual clock, each frame run
// and then drawn as the window draws it (only what changed). The figures
// are the median CPU time of one frame of the idle menu and of play (the
// deal's flights, stock turns with their refill, the clock), each beside
// its goal.
#include "host_harness.hpp"

#include "qf/files.hpp"
#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"
#include "qf/loop.hpp"
#include "qf/random.hpp"
#include "qf/stage.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using qf::Loop;

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

class Game {
public:
  Game() {
    const char* tmp = std::getenv("TEST_TMPDIR");
    storage_ = std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string()) /
               ("bench-tripeaks-" + std::to_string(getpid()));
    std::filesystem::remove_all(storage_);
    Loop::instance().useManualClock();
    qf::Files::setApplicationFolder(QF_APP_DIR);
    qf::Files::setStorageFolder(storage_);
    qf::Random::seed(2024);
    Loop::instance().setFrameHandler([this] { stage_.runFrame(); });
    harness_ =
        std::make_unique<wordgame_harness::HostHarness>(stage_, wordgame_harness::DisplayFlags{}, "tripeaks.qfm");
    harness_->start();
    for (int i = 0; i < 20 && !harness_->connected(); ++i) Loop::instance().runOnce();
    if (!harness_->connected()) throw std::runtime_error("the tri-peaks module did not connect");
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, stage_.windowWidth(), stage_.windowHeight());
  }
  ~Game() {
    harness_.reset();
    for (int i = 0; i < 20 && Loop::instance().hasPostedWork(); ++i) Loop::instance().runOnce();
    Loop::instance().setFrameHandler(nullptr);
    cairo_surface_destroy(surface_);
    std::filesystem::remove_all(storage_);
  }

  void advance(std::int64_t ms) { Loop::instance().advance(ms); }
  double frameRate() const { return stage_.frameRate(); }
  void press(qf::Point p) {
    stage_.pointerMove(p);
    stage_.pointerPress(p);
    stage_.pointerRelease(p);
  }
  void click(const std::string& name) {
    auto button = harness_->loader()->findByName(name, true);
    if (!button) throw std::runtime_error("no " + name + " on the screen");
    qf::Rect b = button->getBounds(nullptr);
    press({b.x + b.width / 2, b.y + b.height / 2});
  }
  void frame() {
    Loop::instance().runFrames(1);
    if (std::optional<qf::Rect> area = changes_.changed(stage_)) qf::renderStage(stage_, surface_, &*area);
  }

private:
  qf::Stage stage_{1024, 600};
  std::filesystem::path storage_;
  std::unique_ptr<wordgame_harness::HostHarness> harness_;
  cairo_surface_t* surface_ = nullptr;
  qf::FrameChanges changes_;
};

template <class Between> void measureFrames(benchmark::State& state, Game& game, double goalMs, Between between) {
  std::vector<double> ms;
  for (auto _ : state) {
    between(ms.size());
    double start = threadCpuSeconds();
    game.frame();
    double spent = threadCpuSeconds() - start;
    state.SetIterationTime(spent);
    ms.push_back(spent * 1e3);
  }
  std::nth_element(ms.begin(), ms.begin() + std::ptrdiff_t(ms.size() / 2), ms.end());
  double median = ms[ms.size() / 2];
  state.counters["median_cpu_ms"] = median;
  state.counters["goal_ms"] = goalMs;
  state.SetLabel(median < goalMs ? "meets the goal" : "misses the goal");
}

// The menu once the splash is over: nothing moves.
void MenuFrame(benchmark::State& state) {
  Game game;
  game.advance(1000);
  // The idle menu may keep 5 % of a core busy: that share of each frame's time.
  measureFrames(state, game, 0.05 * 1e3 / game.frameRate(), [](std::size_t) {});
}
BENCHMARK(MenuFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

// Play from the deal on: the rows fly in, then a stock card is turned every
// twenty frames until the refill flies in; the clock runs throughout.
void PlayScreenFrame(benchmark::State& state) {
  Game game;
  game.advance(1000);
  game.click("d_Play");
  measureFrames(state, game, 3, [&](std::size_t frame) {
    if (frame > 40 && frame % 20 == 0) game.press({448, 523});
  });
}
BENCHMARK(PlayScreenFrame)->Iterations(900)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
