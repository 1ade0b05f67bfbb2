// The falling-blocks rules' hot paths, each against its goal, printed in a
// closing table (the best of the repetitions with --benchmark_repetitions=N,
// since a shared machine only ever slows a run down):
//   the generator: at least 50 million outputs a second;
//   the level set-up at level 100: under 2 ms;
//   group numbering plus the count of removable groups on a full board: under 50 µs;
//   a saved record encoded and decoded: under 100 µs;
//   a seeded game played headless by the tests' script: at least ten times
//   faster than real time (10,000 ms of play a second).
#include "autoplay.hpp"
#include "fallingblocks/logic/game_board.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

using namespace fallingblocks;

struct NoSlot : SavedGameSlot {
  std::optional<qf::Bytes> read() const override { return std::nullopt; }
  void write(const qf::Bytes&) override {}
  void erase() override {}
};

struct FixedSource : qf::RandomSource {
  double next() override { return 0.25; }
};

// A board whose insides the benchmarks reach.
class BenchBoard : public GameBoard {
public:
  using GameBoard::board;
  using GameBoard::GameBoard;
};

struct Rig {
  RandomMT random;
  FixedSource platform;
  NoSlot slot;
  BenchBoard game{{random, platform, slot}};
};

void generatorOutputs(benchmark::State& state) {
  RandomMT random;
  random.setSeed(1);
  constexpr int BATCH = 1 << 16;
  for (auto _ : state) {
    std::int32_t sum = 0;
    for (int i = 0; i < BATCH; ++i) sum ^= random.randMT();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * BATCH);
}
BENCHMARK(generatorOutputs);

void levelSetupAt100(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) {
    rig.game.setLevel(100);
    benchmark::DoNotOptimize(rig.game.getBoard().cells());
  }
}
BENCHMARK(levelSetupAt100)->Unit(benchmark::kMicrosecond);

void groupsOnAFullBoard(benchmark::State& state) {
  Rig rig;
  rig.game.setLevel(10); // six colours and grey
  Board& board = rig.game.board;
  for (auto _ : state) {
    board.computeBlockGroups();
    benchmark::DoNotOptimize(board.countGroupsAvailableForRemoval());
  }
}
BENCHMARK(groupsOnAFullBoard)->Unit(benchmark::kMicrosecond);

void savedRecordRoundTrip(benchmark::State& state) {
  Rig rig;
  rig.game.setLevel(10);
  rig.game.board.computeBlockGroups(); // the group fields widen the cells, as in IDLE
  SavedGame game{1234, 56, 100000, 10, rig.game.getBoard().cells(), rig.game.getTargets(), rig.random.getData()};
  for (auto _ : state) {
    auto check = decodeSavedGame(encodeSavedGame(game));
    if (!check.game) state.SkipWithError(check.fault.c_str());
    benchmark::DoNotOptimize(check);
  }
}
BENCHMARK(savedRecordRoundTrip)->Unit(benchmark::kMicrosecond);

void seededGameHeadless(benchmark::State& state) {
  fallingblocks::testing::AutoplayScript script;
  double playedMs = 0;
  for (auto _ : state) {
    auto result = fallingblocks::testing::autoplay(script);
    playedMs += result.playedMs;
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(std::int64_t(playedMs));
}
BENCHMARK(seededGameHeadless)->Unit(benchmark::kMillisecond);

struct Goal {
  const char* text;
  bool perSecond; // a rate to reach, else a time per run (µs) to stay under
  double target;
};

const std::map<std::string, Goal> GOALS = {
    {"generatorOutputs", {"outputs per second", true, 50e6}},
    {"levelSetupAt100", {"µs per level set-up at level 100", false, 2000}},
    {"groupsOnAFullBoard", {"µs per group numbering and count, full board", false, 50}},
    {"savedRecordRoundTrip", {"µs per record encoded and decoded", false, 100}},
    {"seededGameHeadless", {"ms of play per second, a seeded game headless", true, 10000}},
};

// Keeps the best figure of each benchmark while printing as usual.
class GoalCollector : public benchmark::ConsoleReporter {
public:
  std::map<std::string, double> best;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      std::string name = run.benchmark_name();
      auto goal = GOALS.find(name.substr(0, name.find('/')));
      if (goal == GOALS.end()) continue;
      double seconds = run.real_accumulated_time / double(run.iterations);
      double figure = goal->second.perSecond ? run.counters.at("items_per_second").value : seconds * 1e6;
      auto [at, fresh] = best.emplace(goal->first, figure);
      if (!fresh) at->second = goal->second.perSecond ? std::max(at->second, figure) : std::min(at->second, figure);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

void printGoals(const GoalCollector& collected) {
  std::printf("\n%-48s %14s %14s %5s\n", "goal", "measured", "target", "");
  for (const auto& [name, goal] : GOALS) {
    auto found = collected.best.find(name);
    if (found == collected.best.end()) continue;
    bool met = goal.perSecond ? found->second >= goal.target : found->second < goal.target;
    std::printf("%-48s %14.1f %14.1f %5s\n", goal.text, found->second, goal.target, met ? "met" : "not");
  }
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GoalCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  printGoals(collector);
  benchmark::Shutdown();
  return 0;
}
