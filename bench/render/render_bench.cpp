// A busy frame through the display tree, and the same frame drawn with cairo
// directly: the difference is what the tree costs.
#include "qf/graphics.hpp"
#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"
#include "qf/stage.hpp"
#include "scene.hpp"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <optional>

namespace {

struct Frame {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bench::kWidth, bench::kHeight);
  cairo_t* cr = cairo_create(surface);
  ~Frame() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

void DisplayTree(benchmark::State& state) {
  bench::SceneSpec spec = bench::makeScene();
  auto root = bench::buildTree(spec);
  Frame frame;
  for (auto _ : state) {
    bench::clearFrame(frame.cr);
    qf::renderTree(*root, frame.surface);
    cairo_surface_flush(frame.surface);
  }
}

// Every shape moves by a fraction of a pixel each frame, so none of their
// rasterised pictures can be reused: the tree's worst case.
void DisplayTreeMoving(benchmark::State& state) {
  bench::SceneSpec spec = bench::makeScene();
  auto root = bench::buildTree(spec);
  auto& groups = static_cast<qf::DisplayObjectContainer&>(*root).children();
  Frame frame;
  int step = 0;
  for (auto _ : state) {
    ++step;
    for (std::size_t g = 0; g < spec.groups.size(); ++g) groups[g]->x = spec.groups[g].x + (step % 8) * 0.125;
    bench::clearFrame(frame.cr);
    qf::renderTree(*root, frame.surface);
    cairo_surface_flush(frame.surface);
  }
}

// The busy scene on a stage, shown as a window shows it: drawn only when
// the change check finds something different.
struct ShownStage {
  bench::SceneSpec spec = bench::makeScene();
  qf::Stage stage{bench::kWidth, bench::kHeight};
  Frame frame;
  qf::FrameChanges changes;
  long presents = 0;
  ShownStage() { stage.addChild(bench::buildTree(spec)); }
  void show() {
    std::optional<qf::Rect> area = changes.changed(stage);
    if (!area) return;
    qf::renderStage(stage, frame.surface, &*area);
    cairo_surface_flush(frame.surface);
    ++presents;
  }
};

void UnchangedFrame(benchmark::State& state) {
  ShownStage shown;
  shown.show();
  shown.presents = 0;
  for (auto _ : state) shown.show();
  state.counters["presents"] = double(shown.presents);
  state.SetLabel("goal: under 0.1 ms, presents 0");
}

// A 16 by 16 marker moving a pixel a frame over the static busy scene.
void SmallObjectMoving(benchmark::State& state) {
  ShownStage shown;
  auto marker = qf::make<qf::Shape>();
  marker->graphics().beginFill(0xFF8800);
  marker->graphics().drawRect(0, 0, 16, 16);
  marker->y = 300;
  shown.stage.addChild(marker);
  shown.show();
  int step = 0;
  for (auto _ : state) {
    marker->x = 100 + (++step % 600);
    shown.show();
  }
  state.SetLabel("goal: under 1 ms");
}

void DirectCairo(benchmark::State& state) {
  bench::SceneSpec spec = bench::makeScene();
  bench::DirectScene scene(spec);
  Frame frame;
  for (auto _ : state) {
    bench::clearFrame(frame.cr);
    scene.draw(frame.cr);
    cairo_surface_flush(frame.surface);
  }
}

} // namespace

BENCHMARK(DisplayTree)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(DisplayTreeMoving)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(SmallObjectMoving)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(UnchangedFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(DirectCairo)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
