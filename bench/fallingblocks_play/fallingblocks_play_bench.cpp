// The falling-blocks play screen's frame work, drawing excluded, and the
// building of a play screen, each against its goal, printed in a closing
// table (the best of the repetitions with --benchmark_repetitions=N).
// Goals: a frame's update under 1 ms of CPU with all 264 rocks advancing
// (their glow pulses once the targets are met), the counters and a popup
// ageing; the same with the magnets drawing their rays; building a play
// screen, its three background blends included, under 10 ms; and, short of
// the module, a frame updated and drawn into a window-sized picture under
// the 3 ms a whole play frame in the host may take.
#include "game_board_visuals.hpp"
#include "play_layout.hpp"
#include "quiet_ports.hpp"

#include "qf/bitmap.hpp"
#include "qf/stage.hpp"
#include "qf/symbol_library.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace {

using namespace fallingblocks;

std::shared_ptr<const qf::SymbolLibrary> assets() {
  static auto library = [] {
    std::ifstream in(FALLINGBLOCKS_ASSETS_FILE, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto loaded = qf::SymbolLibrary::load(bytes, &error);
    if (!loaded) throw std::runtime_error("cannot load the falling-blocks assets: " + error);
    return std::shared_ptr<const qf::SymbolLibrary>(loaded);
  }();
  return library;
}

struct FixedSeed : qf::RandomSource {
  double next() override { return 0.25; }
};

// Everything a play screen is made with, on a stage.
struct Bench {
  ResourceManager resources{assets()};
  Fonts fonts{resources};
  CurrentLanguage language;
  Texts texts{language};
  LabelKit labels{fonts, texts, {{60, 120, 140, 400, 150, 1000}, "1.0"}};
  qf::Stage stage{SCREEN_WIDTH, SCREEN_HEIGHT};
  Cursor cursor{stage};
  QuietHost host;
  RandomMT random;
  FixedSeed seed;
  MemorySlot slot;
  qf::SeededRandom rays{3};
  ComboCache combos;

  std::unique_ptr<GameBoardVisuals> make() {
    return std::make_unique<GameBoardVisuals>(PlayKit{labels, resources, cursor, host},
                                              GameBoardPorts{random, seed, slot}, rays, combos);
  }
  void run(GameBoardVisuals& play, int state) {
    for (int i = 0; i < 3000 && !(play.getState() == state && play.getRequestedState() < 0); ++i)
      play.update(1, FRAME_TIME_MS);
  }
  // A full first level with every target met: in IDLE every rock advances
  // each frame to pulse its glow.
  std::unique_ptr<GameBoardVisuals> glowingBoard() {
    auto first = make();
    first->setLevel(0);
    run(*first, BOARD_STATE_IDLE);
    writeSavedGame(slot, {0, 5000, 100000, 0, first->getBoard().cells(), TypeTable{}, random.getData()});
    auto play = make();
    stage.addChild(play->getScreen());
    play->loadGame();
    run(*play, BOARD_STATE_IDLE);
    return play;
  }
};

void frameWithEveryRockAdvancing(benchmark::State& state) {
  Bench bench;
  auto play = bench.glowingBoard();
  bench.stage.pointerMove({400, 300});
  int glowing = 0;
  for (const auto& rock : play->activeBlocks().children()) glowing += static_cast<BlockSprite&>(*rock).isGlowing();
  if (glowing < 200 || play->getState() != BOARD_STATE_IDLE) state.SkipWithError("the rocks do not glow in IDLE");
  for (auto _ : state) play->update(1, 0); // 0 ms: the clock stands, so the level never ends
}
BENCHMARK(frameWithEveryRockAdvancing)->Unit(benchmark::kMicrosecond);

void frameOfTheMagnetsWithRays(benchmark::State& state) {
  Bench bench;
  auto play = bench.glowingBoard();
  bench.stage.pointerMove(play->helpPanel().icon(ABILITY_TILT_BOARD).localToGlobal({10, 10}));
  bench.stage.pointerPress(bench.stage.pointer());
  bench.stage.pointerRelease(bench.stage.pointer());
  for (int i = 0; i < 20; ++i) play->update(1, 0);
  bench.stage.pointerMove({60, 300}); // over the left magnet: its rays flicker every frame
  if (!play->magnet(0).drawsRays()) state.SkipWithError("the magnet draws no rays");
  for (auto _ : state) play->update(1, 0);
}
BENCHMARK(frameOfTheMagnetsWithRays)->Unit(benchmark::kMicrosecond);

// What a host frame adds without the module around it: the frame's update
// and the whole screen drawn into a picture of the window's size.
void frameUpdatedAndDrawn(benchmark::State& state) {
  Bench bench;
  auto play = bench.glowingBoard();
  qf::BitmapData window(SCREEN_WIDTH, SCREEN_HEIGHT, false, 0xFF000000);
  for (auto _ : state) {
    play->update(1, 0);
    window.draw(*play->getScreen());
  }
}
BENCHMARK(frameUpdatedAndDrawn)->Unit(benchmark::kMillisecond);

void buildAPlayScreen(benchmark::State& state) {
  Bench bench;
  bench.make(); // the pictures are decoded once per module run
  for (auto _ : state) benchmark::DoNotOptimize(bench.make());
}
BENCHMARK(buildAPlayScreen)->Unit(benchmark::kMillisecond);

struct Goal {
  const char* text;
  double targetMicroseconds;
};

const std::map<std::string, Goal> GOALS = {
    {"frameWithEveryRockAdvancing", {"µs per frame update, 264 rocks advancing", 1000}},
    {"frameOfTheMagnetsWithRays", {"µs per frame update, magnet rays drawn", 1000}},
    {"buildAPlayScreen", {"µs per play screen built, blends included", 10000}},
    {"frameUpdatedAndDrawn", {"µs per frame updated and drawn (no module)", 3000}},
};

// Keeps the best CPU time of each benchmark while printing as usual.
class GoalCollector : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> best;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      std::string name = run.benchmark_name();
      std::string key = name.substr(0, name.find('/'));
      if (!GOALS.count(key)) continue;
      double micros = run.cpu_accumulated_time / double(run.iterations) * 1e6;
      auto [at, fresh] = best.emplace(key, micros);
      if (!fresh) at->second = std::min(at->second, micros);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GoalCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  std::printf("\n%-48s %14s %14s %5s\n", "goal", "measured", "target", "");
  for (const auto& [name, goal] : GOALS) {
    auto found = collector.best.find(name);
    if (found == collector.best.end()) continue;
    bool met = found->second < goal.targetMicroseconds;
    std::printf("%-48s %14.1f %14.1f %5s\n", goal.text, found->second, goal.targetMicroseconds, met ? "met" : "not");
  }
  benchmark::Shutdown();
  return 0;
}
