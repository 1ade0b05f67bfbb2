// Loading a code module from the application folder, running its entry and
// unloading it; and a call of a module class's static by name.
#include "qf/files.hpp"
#include "qf/loader.hpp"
#include "qf/loop.hpp"
#include "qf/stage.hpp"

#include <benchmark/benchmark.h>

namespace {

void settle() {
  for (int i = 0; i < 20 && qf::Loop::instance().hasPostedWork(); ++i) qf::Loop::instance().runOnce();
}

struct Setup {
  Setup() {
    qf::Loop::instance().useManualClock();
    qf::Files::setApplicationFolder(QF_FIXTURE_APP_DIR);
  }
  qf::Stage stage{1024, 600};
  // Code is run only as the loader itself read it from the application folder.
  std::string path = "fixture_alpha.qfm";
};

Setup& setup() {
  static Setup s;
  return s;
}

void LoadEntryAndUnload(benchmark::State& state) {
  auto& s = setup();
  for (auto _ : state) {
    auto loader = qf::make<qf::Loader>();
    s.stage.addChild(loader);
    loader->load(s.path, {true});
    settle();
    if (!loader->loaded()) state.SkipWithError("the module did not load");
    loader->unloadAndStop();
    s.stage.removeChild(loader.get());
    settle();
  }
}
BENCHMARK(LoadEntryAndUnload)->Unit(benchmark::kMillisecond);

void StaticCallByName(benchmark::State& state) {
  auto& s = setup();
  auto loader = qf::make<qf::Loader>();
  s.stage.addChild(loader);
  loader->load(s.path, {true});
  settle();
  auto probe = loader->getDefinition("fixture.Probe");
  for (auto _ : state) benchmark::DoNotOptimize(probe->get("instances"));
  probe.reset();
  loader->unloadAndStop();
  s.stage.removeChild(loader.get());
  settle();
}
BENCHMARK(StaticCallByName)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
