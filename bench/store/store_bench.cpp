// Reads a local store of N members from its file (decoding and checking
// included), for N from 10 000 to 160 000, and fits the times to a curve:
// the fit must say N (or N log N), never N squared. The goal: the largest
// store reads in under a second.
// Then flushes an unchanged store of 160 000 members (the goal: under
// 0.1 ms), and one that handed out a list, which must compare its members
// with the file but need not write them.
#include "qf/files.hpp"
#include "qf/internal/test_hooks.hpp"
#include "qf/local_store.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

struct StorageFolder {
  fs::path root = fs::temp_directory_path() / ("qf-store-bench-" + std::to_string(::getpid()));
  StorageFolder() {
    fs::create_directories(root);
    qf::Files::setStorageFolder(root);
  }
  ~StorageFolder() {
    qf::test_hooks::resetLocalStores();
    qf::test_hooks::resetFiles();
    fs::remove_all(root);
  }
};

void readLargeStore(benchmark::State& state) {
  StorageFolder folder;
  const auto members = state.range(0);
  const std::string name = "large" + std::to_string(members);
  {
    auto store = qf::LocalStore::get(name);
    for (std::int64_t i = 0; i < members; ++i) store->set(std::to_string(i), nullptr);
    if (!store->flush()) state.SkipWithError("cannot write the store");
  }
  for (auto _ : state) {
    qf::test_hooks::resetLocalStores();
    auto store = qf::LocalStore::get(name);
    if (store->data().size() != std::size_t(members)) state.SkipWithError("the store read back short");
    benchmark::DoNotOptimize(store);
  }
  state.SetComplexityN(members);
}
BENCHMARK(readLargeStore)->RangeMultiplier(2)->Range(10000, 160000)->Unit(benchmark::kMillisecond)->Complexity();

void flushUnchangedStore(benchmark::State& state) {
  StorageFolder folder;
  constexpr int MEMBERS = 160000;
  bool lent = state.range(0) != 0;
  auto store = qf::LocalStore::get("unchanged");
  for (int i = 0; i < MEMBERS; ++i) store->set(std::to_string(i), i);
  store->set("list", qf::List{1, 2, 3});
  if (!store->flush()) state.SkipWithError("cannot write the store");
  if (lent) benchmark::DoNotOptimize(store->value("list"));
  for (auto _ : state)
    if (!store->flush()) state.SkipWithError("the flush failed");
  state.SetLabel(lent ? "a list handed out: compared with the file, not written" : "goal: under 0.1 ms");
}
BENCHMARK(flushUnchangedStore)->ArgName("lent")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
