// Loading a code module from the application folder, running its entry and
// unloading it, for the small test fixture and for the real games; and a
// call of a module class's static by name.
#include "qf/files.hpp"
#include "qf/loader.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <benchmark/benchmark.h>

namespace {

void settle() {
  for (int i = 0; i < 20 && qf::Loop::instance().hasPostedWork(); ++i) qf::Loop::instance().runOnce();
}

struct Module {
  const char* folder;
  // Code is run only as the loader itself read it from the application folder.
  const char* file;
};
const Module FIXTURE{QF_FIXTURE_APP_DIR, "fixture_alpha.qfm"};
const Module WORD_GAME{QF_APP_DIR, "wordgame.qfm"};
const Module BUBBLE{QF_APP_DIR, "bubble.qfm"};
const Module PIECE_PUZZLE{QF_APP_DIR, "piecepuzzle.qfm"};
const Module MAHJONG{QF_APP_DIR, "mahjong.qfm"};
// Its root shows only the splash until the host is ready: the song container is read later.
const Module FALLING_BLOCKS{QF_APP_DIR, "fallingblocks.qfm"};

qf::Stage& stage() {
  static qf::Stage s = [] {
    qf::Loop::instance().useManualClock();
    return qf::Stage{1024, 600};
  }();
  return s;
}

void loadEntryAndUnload(benchmark::State& state, const Module& module) {
  auto& s = stage();
  qf::Files::setApplicationFolder(module.folder);
  for (auto _ : state) {
    auto loader = qf::make<qf::Loader>();
    s.addChild(loader);
    loader->load(module.file, {true});
    settle();
    if (!loader->loaded()) state.SkipWithError("the module did not load");
    loader->unloadAndStop();
    s.removeChild(loader.get());
    settle();
  }
}
BENCHMARK_CAPTURE(loadEntryAndUnload, fixture, FIXTURE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadEntryAndUnload, wordgame_goal_under_5ms, WORD_GAME)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadEntryAndUnload, bubble_goal_under_5ms, BUBBLE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadEntryAndUnload, piecepuzzle_goal_under_5ms, PIECE_PUZZLE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadEntryAndUnload, mahjong_goal_under_5ms, MAHJONG)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadEntryAndUnload, fallingblocks_without_the_song_goal_under_5ms, FALLING_BLOCKS)
    ->Unit(benchmark::kMillisecond);

void StaticCallByName(benchmark::State& state) {
  auto& s = stage();
  qf::Files::setApplicationFolder(FIXTURE.folder);
  auto loader = qf::make<qf::Loader>();
  s.addChild(loader);
  loader->load(FIXTURE.file, {true});
  settle();
  auto probe = loader->getDefinition("fixture.Probe");
  for (auto _ : state) benchmark::DoNotOptimize(probe->get("instances"));
  probe.reset();
  loader->unloadAndStop();
  s.removeChild(loader.get());
  settle();
}
BENCHMARK(StaticCallByName)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
