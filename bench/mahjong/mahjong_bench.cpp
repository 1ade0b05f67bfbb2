// The mahjong deal on the largest layout (level 15, 136 tiles): the time of
// one level start (the board, the visible shuffle and the deal procedure
// with its board check), goal at most 1 ms; and 10,000 seeded deals, goal
// under 10 s together, with the share of deals whose own record of pairs
// empties the board.
#include "play.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr int LARGEST = 15;

class NoEvents : public mahjong::PlayEvents {
public:
  void sound(std::string_view) override {}
  void removed(const mahjong::Tile&) override {}
  void shuffling() override {}
};

bool recordEmptiesTheBoard(mahjong::Play& play) {
  auto& board = play.board();
  for (const mahjong::Pair& pair : std::vector<mahjong::Pair>(play.dealer().record())) {
    if (!board.onBoard(*pair[0]) || !board.onBoard(*pair[1])) continue;
    if (pair[0]->kind != pair[1]->kind || !board.isFree(*pair[0]) || !board.isFree(*pair[1])) return false;
    board.take(*pair[0]);
    board.take(*pair[1]);
  }
  return board.placed().empty();
}

void BM_DealOfTheLargestLayout(benchmark::State& state) {
  qf::SeededRandom random(1);
  NoEvents events;
  mahjong::Play play(random, events);
  for (auto _ : state) benchmark::DoNotOptimize(play.start(LARGEST));
  state.counters["goal_ms"] = 1;
}
BENCHMARK(BM_DealOfTheLargestLayout)->Unit(benchmark::kMillisecond);

void BM_TenThousandSeededDeals(benchmark::State& state) {
  for (auto _ : state) {
    int emptied = 0;
    auto start = std::chrono::steady_clock::now();
    for (std::uint64_t seed = 1; seed <= 10000; ++seed) {
      qf::SeededRandom random(seed);
      NoEvents events;
      mahjong::Play play(random, events);
      play.start(LARGEST);
      emptied += recordEmptiesTheBoard(play);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["seconds"] = seconds;
    state.counters["emptied_share"] = emptied / 10000.0;
    std::printf("10,000 seeded deals of level %d: %.2f s (goal under 10 s); %.1f %% empty the board by their own record\n",
                LARGEST, seconds, emptied / 100.0);
  }
}
BENCHMARK(BM_TenThousandSeededDeals)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
