#pragma once
// A game module as the host runs it, for the frame benchmarks: loaded from the
// application folder by the real loader, headless on the manual clock, each
// frame run and then drawn into a window-sized picture as the window draws
// it: only the part that changed since the last frame.
#include "host_harness.hpp"

#include "qf/files.hpp"
#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/loop.hpp"
#include "qf/random.hpp"
#include "qf/stage.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench_frames {

inline double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One running module with a window-sized picture to draw into: `module` is
// the module file the harness loads; `name` names the run's scratch folder
// and its errors.
class ModuleFrames {
public:
  ModuleFrames(const std::string& name, const std::string& module) {
    const char* tmp = std::getenv("TEST_TMPDIR");
    storage_ = std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string()) /
               ("bench-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(storage_);
    qf::Loop::instance().useManualClock();
    qf::Files::setApplicationFolder(QF_APP_DIR);
    qf::Files::setStorageFolder(storage_);
    qf::Random::seed(2024);
    qf::Loop::instance().setFrameHandler([this] { stage_.runFrame(); });
    harness_ = std::make_unique<wordgame_harness::HostHarness>(stage_, wordgame_harness::DisplayFlags{}, module);
    harness_->start();
    for (int i = 0; i < 20 && !harness_->connected(); ++i) qf::Loop::instance().runOnce();
    if (!harness_->connected()) throw std::runtime_error("the " + name + " module did not connect");
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, stage_.windowWidth(), stage_.windowHeight());
  }
  ~ModuleFrames() {
    harness_.reset();
    for (int i = 0; i < 20 && qf::Loop::instance().hasPostedWork(); ++i) qf::Loop::instance().runOnce();
    qf::Loop::instance().setFrameHandler(nullptr);
    cairo_surface_destroy(surface_);
    std::filesystem::remove_all(storage_);
  }
  ModuleFrames(const ModuleFrames&) = delete;
  ModuleFrames& operator=(const ModuleFrames&) = delete;

  qf::Stage& stage() { return stage_; }
  wordgame_harness::HostHarness& harness() { return *harness_; }
  double frameRate() const { return stage_.frameRate(); }
  // A press and release at the middle of `target`.
  void press(const qf::DisplayObject& target) {
    qf::Rect b = target.getBounds(nullptr);
    press(qf::Point{b.x + b.width / 2, b.y + b.height / 2});
  }
  // A press and release at `p`, the pointer moved there first.
  void press(qf::Point p) {
    stage_.pointerMove(p);
    stage_.pointerPress(p);
    stage_.pointerRelease(p);
  }
  // One frame as the window runs it: the loop's frame, then what changed drawn.
  void frame() {
    qf::Loop::instance().runFrames(1);
    if (std::optional<qf::Rect> area = changes_.changed(stage_)) {
      qf::renderStage(stage_, surface_, &*area, 0, &changes_);
      drawnPixels_ += area->width * area->height;
    }
    ++frames_;
  }
  // The share of the window drawn per frame on average.
  double drawnShare() const {
    return frames_ ? drawnPixels_ / (double(frames_) * stage_.windowWidth() * stage_.windowHeight()) : 0;
  }

private:
  qf::Stage stage_{1024, 600};
  std::filesystem::path storage_;
  std::unique_ptr<wordgame_harness::HostHarness> harness_;
  cairo_surface_t* surface_ = nullptr;
  qf::FrameChanges changes_;
  double drawnPixels_ = 0;
  long frames_ = 0;
};

// Each iteration one frame, after `beforeFrame` (given the frame's number) has
// played its part untimed; the figures are the median CPU time of a frame
// beside its goal, the text layouts a frame and the share of the window drawn.
inline void measureFrames(benchmark::State& state, ModuleFrames& game, double goalMs,
                          const std::function<void(std::size_t)>& beforeFrame = {}) {
  std::vector<double> ms;
  unsigned long layoutsBefore = qf::test_hooks::textLayouts();
  for (auto _ : state) {
    if (beforeFrame) beforeFrame(ms.size());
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
  state.counters["text_layouts_per_frame"] =
      double(qf::test_hooks::textLayouts() - layoutsBefore) / double(std::max<std::size_t>(ms.size(), 1));
  state.counters["drawn_share"] = game.drawnShare();
  state.SetLabel(median < goalMs ? "meets the goal" : "misses the goal");
}

} // namespace bench_frames
