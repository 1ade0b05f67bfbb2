// The host's on-screen debug text once it is full (it keeps the latest
// 20,000 characters): one more line written, then the stage drawn, as the
// next frame draws it. The goal: under 2 ms a line.
#include "host/core/qf_game_wrapper.hpp"

#include "qf/internal/render.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"
#include "qf/text.hpp"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr double GOAL_MS = 2;

std::string debugLine(int n) { return "frame " + std::to_string(n) + ": loaded level pack, 42 words, score 1200"; }

void appendToAFullDebugText(benchmark::State& state) {
  qf::Loop::instance().useManualClock();
  qf::Stage stage(1024, 600);
  auto wrapper = qf::make<host::QFGameWrapper>(nullptr);
  stage.addChild(wrapper);
  wrapper->setDebugOutput(true, false);
  int n = 0;
  auto field = [&] { return wrapper->child<qf::TextField>("textDebug"); };
  while (!field() || std::size_t(field()->length()) < host::QFGameWrapper::DEBUG_TEXT_KEPT)
    wrapper->textDebug(debugLine(n++));
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 600);
  qf::renderStage(stage, target);
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    wrapper->textDebug(debugLine(n++));
    qf::renderStage(stage, target);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  cairo_surface_destroy(target);
  stage.removeChildren();
  std::sort(ms.begin(), ms.end());
  double median = ms[ms.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["goal_ms"] = GOAL_MS;
  state.SetLabel(median < GOAL_MS ? "meets the goal" : "misses the goal");
}
BENCHMARK(appendToAFullDebugText)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
