// Loading a code module from the application folder, running its entry and
// unloading it, for the small test fixture and for the real games; and a
// call of a module class's static by name. Each game's name carries what the
// same bench measured on main before its art became SVG symbols (c747654,
// on the same machine in the same run): the goal is no worse than that.
#include "qf/files.hpp"
#include "qf/loader.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>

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

struct Game {
  const char* name;
  Module module;
  double beforeSvgArtMs; // 0: the game had no art before the SVG art
};
const Game GAMES[] = {
    {"wordgame", {QF_APP_DIR, "wordgame.qfm"}, 1.2},
    {"bubble", {QF_APP_DIR, "bubble.qfm"}, 0.6},
    {"piecepuzzle", {QF_APP_DIR, "piecepuzzle.qfm"}, 1.4},
    {"studiodemo", {QF_APP_DIR, "studiodemo.qfm"}, 1.5},
    // Born with their art as SVG: no figure from before it.
    {"mahjong", {QF_APP_DIR, "mahjong.qfm"}, 0},
    {"tripeaks", {QF_APP_DIR, "tripeaks.qfm"}, 0},
    {"slidematch", {QF_APP_DIR, "slidematch.qfm"}, 0},
    // Its root shows only the splash until the host is ready: the song container is read later.
    {"fallingblocks", {QF_APP_DIR, "fallingblocks.qfm"}, 0},
};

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

const bool gamesRegistered = [] {
  for (const Game& game : GAMES) {
    char name[160];
    if (game.beforeSvgArtMs > 0)
      std::snprintf(name, sizeof name, "loadEntryAndUnload/%s (before the SVG art: %.1f ms; goal: no worse, under 5 ms)",
                    game.name, game.beforeSvgArtMs);
    else
      std::snprintf(name, sizeof name, "loadEntryAndUnload/%s (goal: under 5 ms)", game.name);
    benchmark::RegisterBenchmark(name, [&game](benchmark::State& state) { loadEntryAndUnload(state, game.module); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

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
