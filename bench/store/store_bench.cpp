// Reads a local store of N members from its file (decoding and checking
// included), for N from 10 000 to 160 000, and fits the times to a curve:
// the fit must say N (or N log N), never N squared. The goal: the largest
// store reads in under a second.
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

} // namespace

BENCHMARK_MAIN();
