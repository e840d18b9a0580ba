// SPDX-License-Identifier: MIT
#include "run/print_run.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/font_names.h"
#include "core/categories.h"
#include "sheet/answer_drawing.h"
#include "sheet/name_header.h"
#include "sheet/problem_drawing.h"
#include "sheet/reading_text.h"
#include "sheet/sheet_geometry.h"

namespace tolvane::print {
namespace {

constexpr int kReductionAny = 0;
constexpr int kReductionOnlyReduced = 1;
constexpr int kReductionOnlyUnreduced = 2;

// Integer division by kKindReducedFlag yields 1 for a Kind from the flag up to just below twice
// it, and 0 below the flag. A larger quotient fails both narrowing filters and passes only
// kReductionAny.
bool passesReductionFilter(FractionCode kind, int filter) {
  const FractionCode reduced = kind / kKindReducedFlag;
  switch (filter) {
    case kReductionAny:
      return true;
    case kReductionOnlyReduced:
      return reduced == 1;
    case kReductionOnlyUnreduced:
      return reduced == 0;
    // An unknown filter value accepts nothing, so distinctAcceptedRecords returns 0 and
    // printSheets prints nothing.
    default:
      return false;
  }
}

// The different records of the list that the settings accept: a list may hold one problem more than once.
int distinctAcceptedRecords(const RunState& state, const SheetSettings& settings) {
  // The accepted records are copied and then sorted on all four fields, so that equal records
  // become neighbours for std::unique. A list holding A, B, A counts 2.
  std::vector<ProblemRecord> accepted;
  for (const ProblemRecord& record : state.SheetList) {
    if (acceptRecord(record, settings)) accepted.push_back(record);
  }
  const auto order = [](const ProblemRecord& a, const ProblemRecord& b) {
    return std::tie(a.OpA, a.OpB, a.Answer, a.Kind) < std::tie(b.OpA, b.OpB, b.Answer, b.Kind);
  };
  std::sort(accepted.begin(), accepted.end(), order);
  return int(std::unique(accepted.begin(), accepted.end()) - accepted.begin());
}

// Ends a printer's run on every way out: finished when the sheets are all
// done, discarded when printing stopped part-way.
class RunScope {
 public:
  // If beginRun throws, the constructor never completes and the destructor does not run, so
  // abortRun is never called for a run that did not begin.
  RunScope(Printer& printer, const std::string& title) : printer_(printer) { printer_.beginRun(title); }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
  // A scope left without finish() means printSheet threw part-way, so the printer discards the
  // run.
  ~RunScope() {
    if (!finished_) printer_.abortRun();
  }
  void finish() {
    // The flag is set before endRun, so an endRun that throws is not followed by abortRun on the
    // same run.
    finished_ = true;
    printer_.endRun();
  }

 private:
  Printer& printer_;
  bool finished_ = false;
};

// One problem of a sheet: the record and where it goes.
struct PlacedProblem {
  ProblemRecord record;
  // Numbering is 1-based and runs down the columns: with 5 rows, the first problem of column 1 is
  // number 6.
  std::int32_t number = 0;
  std::int32_t column = 0;
  // The place within its column, 1-based; column is 0-based.
  std::int32_t rowOrdinal = 0;
};

// Takes the next sheet's problems through the cycling SheetCursor, column by
// column of the settings' grid, skipping the records the settings do not accept.
std::vector<PlacedProblem> takeSheetProblems(RunState& state, const SheetSettings& settings) {
  const SheetGrid grid = settings.grid;
  std::vector<PlacedProblem> problems;
  // The reserve is clamped at zero so that a negative grid product cannot turn into a huge size_t.
  problems.reserve(std::size_t(std::max(0, grid.rows * grid.columns)));
  std::int32_t PrintedCount = 0;
  for (std::int32_t column = 0; column < grid.columns; ++column) {
    std::int32_t placed = 0;
    while (placed < grid.rows) {
      // The cursor is 1-based and moves before each read, wrapping from count back to 1. With 3
      // records and the cursor at 3, the next read is record 1. If no record passes acceptRecord
      // this loop never ends, which is why printSheets checks for that first.
      state.SheetCursor += 1;
      if (state.SheetCursor > state.SheetList.count()) state.SheetCursor = 1;
      const ProblemRecord& record = state.SheetList[state.SheetCursor];
      if (!acceptRecord(record, settings)) continue;
      ++placed;
      ++PrintedCount;
      problems.push_back({record, PrintedCount, column, placed});
    }
  }
  return problems;
}

enum class SheetPage { Problems, ProblemsWithAnswers, AnswerKey };

// `title` is the run's; an answer key page carries it under its heading.
void drawSheetPage(Canvas& canvas, GlyphSelector& glyphs, const std::vector<PlacedProblem>& problems,
                   const SheetGeometry& geometry, const SheetSettings& settings, SheetPage kind,
                   const std::string& title) {
  // The key's heading takes the name line's place: the key is not handed out to be filled in.
  if (kind == SheetPage::AnswerKey) {
    DrawAnswerKeyHeading(canvas, geometry.H, geometry.W, title);
  } else if (settings.nameLine) {
    DrawNameHeader(canvas, geometry.H, geometry.W);
  }
  canvas.setFontName(digitFontName());
  // Both the page with answers and the key page get the answers in the strip below the problems.
  const bool answers = kind != SheetPage::Problems;
  for (const PlacedProblem& problem : problems) {
    // The height is reset for each problem because the answer drawing on the previous one leaves a
    // different height set.
    canvas.setFontHeight(geometry.DigitHeight);
    // On the key, the answer beside a problem reads as part of it.
    canvas.beginProblemText(ReadingRole::Problem,
                            kind == SheetPage::AnswerKey
                                ? answeredProblemReading(problem.record, problem.number, settings.commonDenMode)
                                : problemReading(problem.record, problem.number, settings.commonDenMode));
    // The returned right edge of the problem is where DrawAnswerBeside starts its 「＝」.
    const std::int32_t right = DrawProblemCell(canvas, glyphs, problem.record, problem.number, problem.column,
                                               problem.rowOrdinal, geometry, settings.commonDenMode);
    if (kind == SheetPage::AnswerKey)
      DrawAnswerBeside(canvas, problem.record, right, problem.column,
                       problemOrigin(geometry, problem.column, problem.rowOrdinal).y, geometry, settings.commonDenMode);
    // The problem's reading is closed before DrawAnswerEntry, which opens its own Answer reading.
    canvas.endProblemText();
    if (answers)
      DrawAnswerEntry(canvas, problem.record, problem.number, settings.grid.rows, geometry, settings.commonDenMode);
  }
}

// One sheet: a page, or with a separate key, the sheet without answers and its key.
void printOneSheet(RunState& state, GlyphSelector& glyphs, const SheetSettings& settings, Printer& printer,
                   const std::string& title) {
  // The geometry is computed once and shared by both pages of a sheet, so the key lines up with
  // the problems page.
  const PageSize page = sheetPageSize(settings.pagePreset, printer);
  const SheetGeometry geometry =
      computeSheetGeometry(page.height, page.width, settings.grid.rows, settings.grid.columns);
  // The problems are taken once, moving the cursor once per sheet, so the key shows exactly the
  // problems of the page before it.
  const std::vector<PlacedProblem> problems = takeSheetProblems(state, settings);
  printer.BeginDoc();
  // answerKey takes precedence over answers: the first page is drawn without answers whichever way
  // answers is set.
  if (settings.answerKey) {
    drawSheetPage(printer.canvas(), glyphs, problems, geometry, settings, SheetPage::Problems, title);
    printer.NewPage();
    drawSheetPage(printer.canvas(), glyphs, problems, geometry, settings, SheetPage::AnswerKey, title);
  } else {
    drawSheetPage(printer.canvas(), glyphs, problems, geometry, settings,
                  settings.answers ? SheetPage::ProblemsWithAnswers : SheetPage::Problems, title);
  }
  printer.EndDoc();
}

}  // namespace

std::string repeatWarning(int distinctProblems) {
  return "この設定では " + std::to_string(distinctProblems) + " 題しかないため、同じ問題がくり返し出ます。";
}

bool acceptRecord(const ProblemRecord& record, const SheetSettings& settings) {
  // Every condition must hold. The operands need a fraction part with a denominator above 1, and
  // all three values must be proper in their fraction part. For example, maxDen 12 rejects a
  // record whose OpB has denominator 15.
  const Fraction a = decodeFraction(record.OpA);
  const Fraction b = decodeFraction(record.OpB);
  const Fraction answer = decodeFraction(record.Answer);
  return a.whole <= settings.maxWhole && b.whole <= settings.maxWhole &&  //
         a.den <= settings.maxDen && b.den <= settings.maxDen &&          //
         answer.den <= settings.maxAnswerDen &&                           //
         a.den > 1 && b.den > 1 &&                                        //
         a.num < a.den && b.num < b.den && answer.num < answer.den &&     //
         (settings.commonDenMode || passesReductionFilter(record.Kind, settings.reductionFilter));
}

PrintOutcome printSheets(RunState& state, GlyphSelector& glyphs, const SheetSettings& settings, Printer& printer,
                         const std::string& title, const SheetProgress& progress) {
  const std::int32_t SheetsToPrint = settings.sheets;
  // No run is begun on the printer here; the default outcome is Printed with 0 sheets.
  if (SheetsToPrint <= 0) return {};

  // Checked once up front: a list nothing can pass would never fill a column.
  const int distinct = distinctAcceptedRecords(state, settings);
  if (distinct == 0) {
    // The fields are status, sheetsPrinted, message and distinctProblems. No run is begun and the
    // cursor does not move.
    return {PrintOutcome::Status::NothingMatches, 0,
            "いまの設定に合う問題がありません。何も印刷しませんでした。\n"
            "問題最大分母・答え最大分母・最大整数・結果約分の設定を見直してください。",
            0};
  }

  PrintOutcome outcome = runSheets(printer, title, SheetsToPrint, progress,
                                   [&] { printOneSheet(state, glyphs, settings, printer, title); });
  // The count is filled in for every outcome of the run, including Failed and Stopped.
  outcome.distinctProblems = distinct;
  return outcome;
}

PrintOutcome runSheets(Printer& printer, const std::string& title, int sheets, const SheetProgress& progress,
                       const std::function<void()>& printSheet) {
  PrintOutcome outcome;
  try {
    RunScope run(printer, title);
    while (outcome.sheetsPrinted < sheets) {
      printSheet();
      ++outcome.sheetsPrinted;
      // A false from progress after the last sheet does not mark the run Stopped. With 3 sheets
      // and false after the third, the status stays Printed.
      if (progress && !progress(outcome.sheetsPrinted, sheets) && outcome.sheetsPrinted < sheets) {
        outcome.status = PrintOutcome::Status::Stopped;
        break;
      }
    }
    // A stopped run also ends through endRun, so the sheets already printed are kept as a finished
    // run.
    run.finish();
  } catch (const PrintError& error) {
    outcome.status = PrintOutcome::Status::Failed;
    // sheetsPrinted still counts the whole sheets done before the failure.
    outcome.message = error.what();
  }
  return outcome;
}

PrintOutcome printCategory(const ProblemBanks& banks, RunState& state, GlyphSelector& glyphs, int buttonNumber,
                           const SheetSettings& settings, Printer& printer, const SheetProgress& progress) {
  const CategoryInfo* category = findCategory(buttonNumber);
  // An unknown button number returns before selectCategory, leaving state untouched.
  if (category == nullptr) {
    return {PrintOutcome::Status::Failed, 0, "問題の種類 " + std::to_string(buttonNumber) + " はありません。"};
  }
  // The category's mode goes into a copy, so the caller's settings keep their own commonDenMode.
  SheetSettings categorySettings = settings;
  categorySettings.commonDenMode = category->commonDenominator;
  // The selection fills state with the category's records before printing, filtered by the
  // original settings' maxWhole.
  selectCategory(banks, state, buttonNumber, settings.maxWhole);
  return printSheets(state, glyphs, categorySettings, printer, std::string(category->caption), progress);
}

}  // namespace tolvane::print
