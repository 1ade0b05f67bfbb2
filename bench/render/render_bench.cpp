// A busy frame through the display tree, and the same frame drawn with cairo
// directly, in four cases: nothing moves, the shapes move, everything
// changes, one small object moves. Both sides use the same font map and the
// same caching, so the difference is what the tree costs. Then frames of
// trees of 100 to 50,000 still objects with one moving, and a field of
// gradient balls descending by fractions of a pixel against the same field
// moving whole pixels. The summary at the end prints each median beside its
// baseline and its goal.
#include "qf/graphics.hpp"
#include "qf/internal/frame_changes.hpp"
#include "qf/internal/render.hpp"
#include "qf/stage.hpp"
#include "scaling.hpp"
#include "scene.hpp"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace {

struct Frame {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bench::kWidth, bench::kHeight);
  cairo_t* cr = cairo_create(surface);
  ~Frame() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

enum class Case { Static, ShapesMoving, EverythingChanging };

// Each frame a new fraction of a pixel (never a whole one): what a picture
// made for one frame is worth at the next.
double shiftAt(int step) { return (step % 7 + 1) * 0.125; }

bench::Motion motionAt(Case c, int step) {
  bench::Motion m;
  if (c == Case::Static) return m;
  m.shapeShift = shiftAt(step);
  if (c == Case::EverythingChanging) m.bitmapShift = shiftAt(step + 3), m.textRevision = step;
  return m;
}

void Tree(benchmark::State& state, Case c) {
  bench::SceneSpec spec = bench::makeScene();
  bench::TreeScene scene(spec);
  Frame frame;
  int step = 0;
  for (auto _ : state) {
    scene.apply(motionAt(c, ++step));
    bench::clearFrame(frame.cr);
    qf::renderTree(*scene.root(), frame.surface);
    cairo_surface_flush(frame.surface);
  }
}

void Direct(benchmark::State& state, Case c) {
  bench::SceneSpec spec = bench::makeScene();
  bench::DirectScene scene(spec);
  Frame frame;
  int step = 0;
  for (auto _ : state) {
    bench::clearFrame(frame.cr);
    scene.draw(frame.cr, motionAt(c, ++step));
    cairo_surface_flush(frame.surface);
  }
}

// The busy scene on a stage, shown as a window shows it: drawn only when
// the change check finds something different, and then only there.
struct ShownStage {
  bench::SceneSpec spec = bench::makeScene();
  bench::TreeScene scene{spec};
  qf::Stage stage{bench::kWidth, bench::kHeight};
  Frame frame;
  qf::FrameChanges changes;
  long presents = 0;
  ShownStage() { stage.addChild(scene.root()); }
  void show() {
    std::optional<qf::Rect> area = changes.changed(stage);
    if (!area) return;
    qf::renderStage(stage, frame.surface, &*area, 0, &changes);
    cairo_surface_flush(frame.surface);
    ++presents;
  }
};

void TreeUnchanged(benchmark::State& state) {
  ShownStage shown;
  shown.show();
  shown.presents = 0;
  for (auto _ : state) shown.show();
  state.counters["presents"] = double(shown.presents);
}

// A 16 by 16 marker moving a pixel a frame over the static busy scene.
constexpr double kMarkerY = 300, kMarkerSize = 16;
double markerX(int step) { return 100 + step % 600; }

void TreeSmallObjectMoving(benchmark::State& state) {
  ShownStage shown;
  auto marker = qf::make<qf::Shape>();
  marker->graphics().beginFill(0xFF8800);
  marker->graphics().drawRect(0, 0, kMarkerSize, kMarkerSize);
  marker->y = kMarkerY;
  shown.stage.addChild(marker);
  shown.show();
  int step = 0;
  for (auto _ : state) {
    marker->x = markerX(++step);
    shown.show();
  }
}

// By hand: the scene redrawn inside the marker's old and new places only.
void DirectSmallObjectMoving(benchmark::State& state) {
  bench::SceneSpec spec = bench::makeScene();
  bench::DirectScene scene(spec);
  Frame frame;
  bench::clearFrame(frame.cr);
  scene.draw(frame.cr, {});
  int step = 0;
  for (auto _ : state) {
    double was = markerX(step), now = markerX(++step);
    double left = std::min(was, now), right = std::max(was, now) + kMarkerSize;
    qf::Rect area{std::floor(left), kMarkerY, std::ceil(right) - std::floor(left), kMarkerSize};
    cairo_save(frame.cr);
    cairo_rectangle(frame.cr, area.x, area.y, area.width, area.height);
    cairo_clip(frame.cr);
    bench::clearFrame(frame.cr);
    scene.draw(frame.cr, {}, &area);
    cairo_set_source_rgb(frame.cr, 1, 0x88 / 255.0, 0);
    cairo_rectangle(frame.cr, now, kMarkerY, kMarkerSize, kMarkerSize);
    cairo_fill(frame.cr);
    cairo_restore(frame.cr);
    cairo_surface_flush(frame.surface);
  }
}

// Keeps every benchmark's median (ms) for the summary.
constexpr int kScalingSizes[] = {100, 1000, 10000, 50000};
std::string scalingName(int objects) { return "ScalingOneMoving/" + std::to_string(objects); }

class Summary : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.aggregate_name == "median") {
        median[r.run_name.function_name] = r.GetAdjustedRealTime();
        if (auto p = r.counters.find("presents"); p != r.counters.end()) presents[r.run_name.function_name] = p->second;
      }
  }
  std::map<std::string, double> median, presents;
};

void printSummary(Summary& s) {
  auto line = [&](const char* what, const std::string& tree, const std::string& direct, const char* goal) {
    if (!s.median.count(tree)) return;
    double t = s.median[tree];
    if (s.median.count(direct))
      std::printf("%-34s tree %7.3f ms  direct cairo %7.3f ms  ratio %5.2f   goal: %s\n", what, t, s.median[direct],
                  t / s.median[direct], goal);
    else
      std::printf("%-34s tree %7.3f ms  presents %-4.0f                    goal: %s\n", what, t,
                  s.presents.count(tree) ? s.presents[tree] : 0.0, goal);
  };
  std::printf("\nmedian frame time\n");
  line("static busy scene", "TreeStatic", "DirectStatic", "(none)");
  line("shapes moving", "TreeShapesMoving", "DirectShapesMoving", "(none)");
  line("everything changing", "TreeEverythingChanging", "DirectEverythingChanging", "ratio within 1.1");
  line("one small object moving", "TreeSmallObjectMoving", "DirectSmallObjectMoving", "tree under 1 ms");
  line("unchanged frame", "TreeUnchanged", "", "under 0.1 ms, presents 0");
  for (int n : kScalingSizes) {
    std::string name = scalingName(n);
    if (s.median.count(name))
      std::printf("scaling %d objects, one moving: %.3f ms a frame (goal: under %s)\n", n, s.median[name],
                  n > 10000 ? "5 ms" : "1 ms");
  }
  if (s.median.count("GradientBallsFractions") && s.median.count("GradientBallsWholePixels"))
    std::printf("70 gradient balls descending 0.15 px a frame: %.3f ms a frame, 1 px a frame: %.3f ms "
                "(goal: fractions within 1.2 times whole pixels)\n",
                s.median["GradientBallsFractions"], s.median["GradientBallsWholePixels"]);
}

} // namespace

namespace {
benchmark::internal::Benchmark* measured(benchmark::internal::Benchmark* b) {
  return b->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
}
} // namespace

#define QF_RENDER_CASE(NAME)                                                                                           \
  BENCHMARK_CAPTURE(Tree, NAME, Case::NAME)->Name("Tree" #NAME)->Apply([](auto* b) { measured(b); });                  \
  BENCHMARK_CAPTURE(Direct, NAME, Case::NAME)->Name("Direct" #NAME)->Apply([](auto* b) { measured(b); })
QF_RENDER_CASE(Static);
QF_RENDER_CASE(ShapesMoving);
QF_RENDER_CASE(EverythingChanging);
BENCHMARK(TreeSmallObjectMoving)->Apply([](auto* b) { measured(b); });
BENCHMARK(DirectSmallObjectMoving)->Apply([](auto* b) { measured(b); });
BENCHMARK(TreeUnchanged)->Apply([](auto* b) { measured(b); });

int main(int argc, char** argv) {
  for (int n : kScalingSizes) measured(benchmark::RegisterBenchmark(scalingName(n).c_str(), bench::ScalingOneMoving, n));
  measured(benchmark::RegisterBenchmark("GradientBallsFractions", bench::GradientBallsDescending, 0.15));
  measured(benchmark::RegisterBenchmark("GradientBallsWholePixels", bench::GradientBallsDescending, 1.0));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Summary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  printSummary(summary);
  benchmark::Shutdown();
  return 0;
}
