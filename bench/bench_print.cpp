// The print run drawn to the recording canvas: time per problem drawn.
//   build/bench/bench_print --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>

#include "core/startup_build.h"
#include "print/print_run.h"
#include "print/recording_surface.h"
#include "print/sheet_geometry.h"

namespace {

void BM_PrintToRecording(benchmark::State& state) {
  auto store = std::make_unique<tolvane::ProblemStore>();
  tolvane::buildAllBanks(*store);
  tolvane::print::chooseProblemsPerSheet(4, store->RowsPerSheet, store->ColumnsPerSheet);
  tolvane::print::GlyphSelector glyphs;
  tolvane::print::SheetSettings settings;
  settings.sheets = 100;
  settings.maxWhole = 50;
  const int button = static_cast<int>(state.range(0));
  std::int64_t problems = 0;
  for (auto _ : state) {
    tolvane::print::RecordingPrinter printer(6697, 4798);
    const auto outcome = tolvane::print::printCategory(*store, glyphs, button, settings, printer);
    benchmark::DoNotOptimize(printer.recording().ops().size());
    problems += outcome.sheetsPrinted * 30;
  }
  state.counters["per_problem"] =
      benchmark::Counter(static_cast<double>(problems), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintToRecording)->Arg(13)->Arg(34)->Arg(35)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
