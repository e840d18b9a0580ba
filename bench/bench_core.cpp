// Start-up build and category selection.
//   build/bench/bench_core --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>

#include "core/categories.h"
#include "core/startup_build.h"

namespace {

void BM_StartupBuild(benchmark::State& state) {
  auto store = std::make_unique<tolvane::ProblemStore>();
  for (auto _ : state) {
    tolvane::buildAllBanks(*store);
    benchmark::DoNotOptimize(store->SubBank.count());
  }
}
BENCHMARK(BM_StartupBuild)->Unit(benchmark::kMillisecond);

void BM_CategorySelection(benchmark::State& state) {
  static auto store = [] {
    auto s = std::make_unique<tolvane::ProblemStore>();
    tolvane::buildAllBanks(*s);
    return s;
  }();
  const int button = static_cast<int>(state.range(0));
  for (auto _ : state) {
    tolvane::selectCategory(*store, button, 50);
    benchmark::DoNotOptimize(store->SheetList.count());
  }
}
BENCHMARK(BM_CategorySelection)->DenseRange(10, 38)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
