// SPDX-License-Identifier: MIT
// 印刷前にプレビュー at its largest: the preview of 100 sheets × 30 problems,
// each with its answer key (200 pages), from nothing to shown.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_preview --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPageLayout>

#include "forms/print_preview_dialog.h"
#include "large_run.h"

namespace {

// A4 at 1200 dpi with 10-point margins: the printable area our PDF pages have.
constexpr int kPageHeight = 13700;
constexpr int kPageWidth = 9583;

void BM_OpenPreview(benchmark::State& state) {
  LargeRun run(true);
  const tolvane::forms::PreviewPaper paper{
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)), 1200};
  for (auto _ : state) {
    const auto recording = run.record(13, kPageHeight, kPageWidth);
    tolvane::forms::PrintPreviewDialog dialog(recording.run, paper);
    dialog.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(recording.run.pageCount());
  }
}
BENCHMARK(BM_OpenPreview)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
