// SPDX-License-Identifier: MIT
// The print run drawn to the recording canvas: time per problem drawn.
//   build/bench/bench_print --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "canvas/recording.h"
#include "large_run.h"

namespace {

void BM_PrintToRecording(benchmark::State& state) {
  LargeRun run(false);
  const int button = static_cast<int>(state.range(0));
  std::int64_t problems = 0;
  for (auto _ : state) {
    tolvane::print::RecordingPrinter printer(6697, 4798);
    const auto outcome = tolvane::print::printCategory(run.banks, run.state, run.glyphs, button, run.settings, printer);
    benchmark::DoNotOptimize(printer.recording().ops().size());
    problems += outcome.sheetsPrinted * 30;
  }
  state.counters["per_problem"] =
      benchmark::Counter(static_cast<double>(problems), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintToRecording)->Arg(13)->Arg(34)->Arg(35)->Unit(benchmark::kMillisecond);

// What 印刷前にプレビュー adds before the preview opens: the run drawn to a
// recording on a copy of the run state, 100 sheets × 30 with their keys.
void BM_RecordRunForPreview(benchmark::State& state) {
  LargeRun run(true);
  for (auto _ : state) benchmark::DoNotOptimize(run.record(13, 6697, 4798).run.pageCount());
}
BENCHMARK(BM_RecordRunForPreview)->Unit(benchmark::kMillisecond);

// The recorded run drawn again, as the preview and the printing from it draw it.
void BM_DrawRecordedRun(benchmark::State& state) {
  LargeRun run(true);
  const auto recording = run.record(13, 6697, 4798);
  for (auto _ : state) {
    tolvane::print::RecordingPrinter printer(6697, 4798);
    benchmark::DoNotOptimize(tolvane::print::printRecordedRun(recording.run, printer).sheetsPrinted);
  }
}
BENCHMARK(BM_DrawRecordedRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
