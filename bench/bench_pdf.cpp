// SPDX-License-Identifier: MIT
// Sheets to our PDF writer, tagged (the default) and untagged, into memory:
// time per run and bytes a page, so that the share of the tags and reading
// texts shows. The sheets of `tolvane --category 13 --seed 5` with 100 sheets
// of 30 problems, and with one sheet of 10 (the defaults).
//   build/bench/bench_pdf --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/random_source.h"
#include "core/startup_build.h"
#include "output/system_fonts.h"
#include "pdf/pdf_printer.h"
#include "run/print_run.h"
#include "sheet/sheet_geometry.h"

namespace {

using tolvane::print::PdfDestination;

// Counts the bytes of the documents and drops them.
class CountingDestination final : public PdfDestination {
 public:
  explicit CountingDestination(std::int64_t& bytes) : bytes_(bytes) {}
  bool documentPerSheet() const override { return false; }
  void write(std::string_view bytes) override { bytes_ += static_cast<std::int64_t>(bytes.size()); }
  void finish(const std::string&) override {}
  void discard() noexcept override {}

 private:
  std::int64_t& bytes_;
};

// range(0): tagged; range(1): sheets, of 30 problems, or one of 10.
void BM_PdfRun(benchmark::State& state) {
  constexpr std::uint64_t kSeed = 5;
  tolvane::RunState start;
  start.random.setSeedSource(tolvane::RandomSource::fixedSeeds(kSeed));
  tolvane::ProblemBanks banks;
  tolvane::buildAllBanks(banks, start.random);
  tolvane::print::SheetSettings settings;
  settings.sheets = static_cast<int>(state.range(1));
  if (settings.sheets > 1) settings.grid = *tolvane::print::problemsPerSheetGrid(4);
  const bool tagged = state.range(0) != 0;
  std::int64_t bytes = 0;
  std::int64_t pages = 0;
  for (auto _ : state) {
    tolvane::RunState run = start;
    tolvane::print::GlyphSelector glyphs;
    tolvane::print::PdfPrinter printer(tolvane::print::defaultPdfFilePage(),
                                       std::make_unique<CountingDestination>(bytes), tolvane::print::systemFonts());
    printer.setTagged(tagged);
    pages += tolvane::print::printCategory(banks, run, glyphs, 13, settings, printer).sheetsPrinted;
  }
  state.counters["bytes_a_page"] = static_cast<double>(bytes) / static_cast<double>(pages);
}
BENCHMARK(BM_PdfRun)
    ->ArgNames({"tagged", "sheets"})
    ->Args({1, 100})
    ->Args({0, 100})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
