// SPDX-License-Identifier: MIT
// Start-up build and category selection.
//   build/bench/bench_core --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "core/categories.h"
#include "core/startup_build.h"

namespace {

// Times a whole start-up build: each iteration fills the same banks again, drawing on one random
// source that carries on from the previous iteration.
void BM_StartupBuild(benchmark::State& state) {
  tolvane::ProblemBanks banks;
  tolvane::RunState run;
  for (auto _ : state) {
    tolvane::buildAllBanks(banks, run.random);
    benchmark::DoNotOptimize(banks.SubBank.count());
  }
}
BENCHMARK(BM_StartupBuild)->Unit(benchmark::kMillisecond);

void BM_CategorySelection(benchmark::State& state) {
  // Static, so the banks are built once and shared by every button's benchmark; the run state's
  // choices carry over between iterations and buttons.
  static tolvane::RunState run;
  static const tolvane::ProblemBanks banks = [] {
    tolvane::ProblemBanks built;
    tolvane::buildAllBanks(built, run.random);
    return built;
  }();
  const int button = static_cast<int>(state.range(0));
  for (auto _ : state) {
    tolvane::selectCategory(banks, run, button, 50);
    benchmark::DoNotOptimize(run.SheetList.count());
  }
}
// One benchmark per button from 10 to 38 inclusive, 29 in all.
BENCHMARK(BM_CategorySelection)->DenseRange(10, 38)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
