// advance 10^12 on the manual clock with frames at 30 a second and a timer
// every millisecond: ten minutes played moment by moment, then the stall.
// The goal: under a second.
#include "qf/loop.hpp"

#include <benchmark/benchmark.h>

namespace {

void advanceATrillionMs(benchmark::State& state) {
  qf::Loop& loop = qf::Loop::instance();
  std::int64_t frames = 0, ticks = 0;
  for (auto _ : state) {
    loop.useManualClock();
    loop.setFrameHandler([&] { ++frames; });
    loop.setFrameRate(30);
    loop.timers().setInterval(1, [&] { ++ticks; });
    if (!loop.advance(1'000'000'000'000)) state.SkipWithError("the advance was refused");
  }
  loop.useManualClock();
  benchmark::DoNotOptimize(frames + ticks);
  state.SetLabel("goal: under 1000 ms");
}
BENCHMARK(advanceATrillionMs)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
