// SPDX-License-Identifier: MIT
#include <QTest>
#include <memory>
#include <vector>

#include "core/categories.h"
#include "run/print_run.h"
#include "run/recorded_run.h"
#include "sheet/sheet_geometry.h"
#include "support/category_lookup.h"
#include "support/seeded_start.h"
#include "support/state_comparison.h"
#include "support/trace_pages.h"

using namespace tolvane;
using namespace tolvane::print;

namespace {

constexpr int kPageHeight = 6697;
constexpr int kPageWidth = 4798;

// Stops a run once `stopAt` sheets are done; notes the cursor after each sheet.
class StopAfter {
 public:
  StopAfter(const RunState* state, int stopAt) : state(state), stopAt(stopAt) {}
  const RunState* state = nullptr;
  int stopAt = 0;
  std::vector<std::int32_t> cursors;
  SheetProgress progress() {
    return [this](int done, int) {
      if (state != nullptr) cursors.push_back(state->SheetCursor);
      return stopAt == 0 || done < stopAt;
    };
  }
};

}  // namespace

// A run drawn once (for the preview) prints exactly what a direct run prints;
// a run stopped after a sheet has printed just the sheets it reports, and the
// next run goes on after them.
class RecordedRunTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { start_ = std::make_unique<test::SeededStart>(11); }

  void printedAsDrawn_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("grid");
    QTest::addColumn<bool>("answerKey");
    QTest::addColumn<int>("preset");
    QTest::newRow("sheets") << test::firstCategory(false) << 1 << false << 0;
    QTest::newRow("with answer keys") << test::firstCategory(false) << 4 << true << 0;
    QTest::newRow("通分 with answer keys") << test::firstCategory(true) << 2 << true << 0;
    QTest::newRow("preset page") << test::firstCategory(false) << 3 << false << 5;
  }
  void printedAsDrawn() {
    QFETCH(int, button);
    QFETCH(int, grid);
    QFETCH(bool, answerKey);
    QFETCH(int, preset);
    SheetSettings settings;
    settings.sheets = 3;
    settings.maxWhole = 50;
    settings.answerKey = answerKey;
    settings.pagePreset = preset;

    settings.grid = *problemsPerSheetGrid(grid);

    RunState direct = start_->state;
    RecordingPrinter printer(kPageHeight, kPageWidth);
    StopAfter cursors(&direct, 0);
    QVERIFY(printCategory(start_->banks, direct, glyphs_, button, settings, printer, cursors.progress()).ok());

    const Recording recording = recordCategory(start_->state, button, settings);
    QVERIFY(recording.outcome.ok());
    const RecordedRun& run = recording.run;
    QCOMPARE(QString::fromStdString(run.title), test::categoryCaption(button));
    QCOMPARE(int(run.sheets.size()), 3);
    QCOMPARE(run.pageCount(), answerKey ? 6 : 3);
    for (std::size_t sheet = 0; sheet < run.sheets.size(); ++sheet)
      QCOMPARE(run.sheets[sheet].cursorAfter, cursors.cursors[sheet]);
    QCOMPARE(recording.stateAfter.SheetCursor, direct.SheetCursor);

    RecordingPrinter replayed(kPageHeight, kPageWidth);
    const PrintOutcome outcome = printRecordedRun(run, replayed);
    QVERIFY(outcome.ok());
    QCOMPARE(outcome.sheetsPrinted, 3);
    QCOMPARE(test::traceOps(replayed.recording().ops()), test::traceOps(printer.recording().ops()));
    QCOMPARE(replayed.sheetStarts(), printer.sheetStarts());
  }

  // A preview's recording runs on a copy of the run state and reads the banks
  // themselves, as const: the caller's state and the banks stay as they were,
  // and the recording's state is the one a direct run leaves, from which the
  // next run goes on with the same sheets.
  void previewCopiesOnlyTheRunState_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("cursor");
    QTest::newRow("from the start") << test::firstCategory(false) << 0;
    QTest::newRow("通分, cursor part-way") << test::firstCategory(true) << 7;
  }
  void previewCopiesOnlyTheRunState() {
    QFETCH(int, button);
    QFETCH(int, cursor);
    SheetSettings settings;
    settings.sheets = 3;
    settings.answerKey = true;
    const ProblemBanks& banks = start_->banks;
    const ProblemBanks banksBefore = banks;
    RunState state = start_->state;
    state.SheetCursor = cursor;
    const RunState stateBefore = state;

    const RunState* stateDrawn = nullptr;
    const Recording recording = recordRun(
        [&](RunState& drawn, Printer& p, const SheetProgress& progress) {
          stateDrawn = &drawn;
          return printCategory(banks, drawn, glyphs_, button, settings, p, progress);
        },
        state, kPageHeight, kPageWidth);
    QVERIFY(recording.outcome.ok());
    QVERIFY(stateDrawn != &state);
    QVERIFY(test::sameBanks(banks, banksBefore));
    QVERIFY(test::sameRunState(state, stateBefore));

    RunState direct = stateBefore;
    RecordingPrinter printer(kPageHeight, kPageWidth);
    QVERIFY(printCategory(banks, direct, glyphs_, button, settings, printer).ok());
    QCOMPARE(recording.run.sheets.back().cursorAfter, direct.SheetCursor);
    QVERIFY(test::sameRunState(recording.stateAfter, direct));

    RunState fromRecording = recording.stateAfter;
    RecordingPrinter next(kPageHeight, kPageWidth);
    RecordingPrinter nextDirect(kPageHeight, kPageWidth);
    QVERIFY(printSheets(fromRecording, glyphs_, settings, next).ok());
    QVERIFY(printSheets(direct, glyphs_, settings, nextDirect).ok());
    QCOMPARE(test::traceOps(next.recording().ops()), test::traceOps(nextDirect.recording().ops()));
  }

  // Stopped after the third of ten sheets: three sheets printed whole, the run
  // ended as finished, and the next run's sheets are the fourth and fifth of
  // an uninterrupted run.
  void stoppedRunGoesOnWhereItStopped() {
    SheetSettings settings;
    settings.sheets = 10;
    RunState whole = start_->state;
    selectCategory(start_->banks, whole, test::firstCategory(false), settings.maxWhole);
    RunState stopped = whole;

    RecordingPrinter uninterrupted(kPageHeight, kPageWidth);
    QVERIFY(printSheets(whole, glyphs_, settings, uninterrupted).ok());
    const std::vector<QStringList> allPages = test::tracePages(uninterrupted.recording().ops());

    RecordingPrinter first(kPageHeight, kPageWidth);
    StopAfter stop(nullptr, 3);
    const PrintOutcome outcome = printSheets(stopped, glyphs_, settings, first, {}, stop.progress());
    QCOMPARE(outcome.status, PrintOutcome::Status::Stopped);
    QCOMPARE(outcome.sheetsPrinted, 3);
    QVERIFY(outcome.message.empty());
    QCOMPARE(first.beginDocCalls(), 3);
    QCOMPARE(first.endDocCalls(), 3);
    const std::vector<QStringList> firstPages = test::tracePages(first.recording().ops());
    QCOMPARE(firstPages, std::vector<QStringList>(allPages.begin(), allPages.begin() + 3));

    settings.sheets = 2;
    RecordingPrinter next(kPageHeight, kPageWidth);
    QVERIFY(printSheets(stopped, glyphs_, settings, next).ok());
    QCOMPARE(test::tracePages(next.recording().ops()),
             std::vector<QStringList>(allPages.begin() + 3, allPages.begin() + 5));
  }

  // Stopping on the last sheet is no stop; stopping a recorded run prints its first sheets.
  void stopsOfARecordedRun_data() {
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<int>("printed");
    QTest::addColumn<bool>("stoppedEarly");
    QTest::newRow("after the first") << 1 << 1 << true;
    QTest::newRow("after the second") << 2 << 2 << true;
    QTest::newRow("on the last") << 4 << 4 << false;
  }
  void stopsOfARecordedRun() {
    QFETCH(int, stopAt);
    QFETCH(int, printed);
    QFETCH(bool, stoppedEarly);
    SheetSettings settings;
    settings.sheets = 4;
    settings.answerKey = true;
    const Recording recording = recordCategory(start_->state, test::firstCategory(false), settings);
    RecordingPrinter printer(kPageHeight, kPageWidth);
    StopAfter stop(nullptr, stopAt);
    const PrintOutcome outcome = printRecordedRun(recording.run, printer, stop.progress());
    QCOMPARE(outcome.status, stoppedEarly ? PrintOutcome::Status::Stopped : PrintOutcome::Status::Printed);
    QCOMPARE(outcome.sheetsPrinted, printed);
    QCOMPARE(printer.endDocCalls(), printed);
    QCOMPARE(test::tracePages(printer.recording().ops()).size(), std::size_t(2 * printed));
  }

  // A printer that fails on the second sheet: one sheet printed, the failure's message kept.
  void failingPrinterEndsTheReplay() {
    SheetSettings settings;
    settings.sheets = 3;
    const Recording recording = recordCategory(start_->state, test::firstCategory(false), settings);
    RecordingPrinter printer(kPageHeight, kPageWidth);
    printer.failOnBeginDoc(2);
    const PrintOutcome outcome = printRecordedRun(recording.run, printer);
    QCOMPARE(outcome.status, PrintOutcome::Status::Failed);
    QCOMPARE(outcome.sheetsPrinted, 1);
    QVERIFY(!outcome.message.empty());
  }

  // Nothing to draw: the recording says why and holds no sheet.
  void nothingMatchesRecordsNothing() {
    SheetSettings settings;
    settings.maxDen = 3;
    settings.maxAnswerDen = 3;
    settings.reductionFilter = 1;
    const Recording recording = recordCategory(start_->state, test::firstCategory(false), settings);
    QCOMPARE(recording.outcome.status, PrintOutcome::Status::NothingMatches);
    QVERIFY(recording.run.sheets.empty());
  }

 private:
  // A category's run drawn on a recording, as the preview draws it.
  Recording recordCategory(const RunState& state, int button, const SheetSettings& settings) {
    const ProblemBanks& banks = start_->banks;
    return recordRun(
        [&](RunState& drawn, Printer& p, const SheetProgress& progress) {
          return printCategory(banks, drawn, glyphs_, button, settings, p, progress);
        },
        state, kPageHeight, kPageWidth);
  }

  std::unique_ptr<test::SeededStart> start_;
  GlyphSelector glyphs_;
};

QTEST_MAIN(RecordedRunTest)
#include "test_recorded_run.moc"
