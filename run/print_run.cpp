#include "run/print_run.h"

#include <algorithm>
#include <vector>

#include "sheet/answer_drawing.h"
#include "core/categories.h"
#include "sheet/name_header.h"
#include "sheet/problem_drawing.h"
#include "canvas/font_names.h"
#include "sheet/sheet_geometry.h"

namespace tolvane::print {
namespace {

constexpr int kReductionAny = 0;
constexpr int kReductionOnlyReduced = 1;
constexpr int kReductionOnlyUnreduced = 2;

bool passesReductionFilter(FractionCode kind, int filter) {
  const FractionCode reduced = kind / kKindReducedFlag;
  switch (filter) {
    case kReductionAny:
      return true;
    case kReductionOnlyReduced:
      return reduced == 1;
    case kReductionOnlyUnreduced:
      return reduced == 0;
    default:
      return false;
  }
}

bool anyRecordAcceptable(ProblemStore& store, const SheetSettings& settings, bool commonDenMode) {
  for (const ProblemRecord& record : store.SheetList) {
    store.reg.decodeRecord(record);
    if (acceptRecord(store.reg, record.Kind, settings, commonDenMode)) return true;
  }
  return false;
}

// Ends a printer's run on every way out: finished when the sheets are all
// done, discarded when printing stopped part-way.
class RunScope {
 public:
  RunScope(Printer& printer, const std::string& title) : printer_(printer) { printer_.beginRun(title); }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
  ~RunScope() {
    if (!finished_) printer_.abortRun();
  }
  void finish() {
    finished_ = true;
    printer_.endRun();
  }

 private:
  Printer& printer_;
  bool finished_ = false;
};

class CommonDenModeScope {
 public:
  CommonDenModeScope(std::int32_t& mode, bool on) : mode_(mode) { mode_ = on ? 1 : 0; }
  CommonDenModeScope(const CommonDenModeScope&) = delete;
  CommonDenModeScope& operator=(const CommonDenModeScope&) = delete;
  ~CommonDenModeScope() { mode_ = 0; }

 private:
  std::int32_t& mode_;
};

// One problem of a sheet: the record and where it goes.
struct PlacedProblem {
  ProblemRecord record;
  std::int32_t number = 0;
  std::int32_t column = 0;
  std::int32_t rowOrdinal = 0;
};

// Takes the next sheet's problems through the cycling SheetCursor, column by
// column, skipping the records the settings do not accept.
std::vector<PlacedProblem> takeSheetProblems(ProblemStore& store, const SheetSettings& settings, bool commonDenMode) {
  std::vector<PlacedProblem> problems;
  problems.reserve(std::size_t(std::max(0, store.RowsPerSheet * store.ColumnsPerSheet)));
  store.PrintedCount = 0;
  for (std::int32_t column = 0; column < store.ColumnsPerSheet; ++column) {
    std::int32_t placed = 0;
    while (placed < store.RowsPerSheet) {
      store.SheetCursor += 1;
      if (store.SheetCursor > store.SheetList.count()) store.SheetCursor = 1;
      const ProblemRecord& record = store.SheetList[store.SheetCursor];
      store.reg.decodeRecord(record);
      if (!acceptRecord(store.reg, record.Kind, settings, commonDenMode)) continue;
      ++placed;
      ++store.PrintedCount;
      problems.push_back({record, store.PrintedCount, column, placed});
    }
  }
  return problems;
}

enum class SheetPage { Problems, ProblemsWithAnswers, AnswerKey };

void drawSheetPage(Canvas& canvas, ProblemStore& store, GlyphSelector& glyphs,
                   const std::vector<PlacedProblem>& problems, const SheetGeometry& geometry, bool nameLine,
                   SheetPage kind, bool commonDenMode) {
  if (nameLine) DrawNameHeader(canvas, geometry.H, geometry.W);
  canvas.setFontName(digitFontName());
  const bool answers = kind != SheetPage::Problems;
  for (const PlacedProblem& problem : problems) {
    canvas.setFontHeight(geometry.DigitHeight);
    DrawProblemCell(canvas, glyphs, store.GlyphDigit, problem.record, problem.number, problem.column,
                    problem.rowOrdinal, geometry, commonDenMode);
    if (answers) DrawAnswerEntry(canvas, problem.record, problem.number, store.RowsPerSheet, geometry, commonDenMode);
  }
  // Last, so that a key page is its sheet with answers, operation for operation, and then the mark.
  if (kind == SheetPage::AnswerKey) DrawAnswerKeyMark(canvas, geometry.H, geometry.W);
}

// One sheet: a page, or with a separate key, the sheet without answers and its key.
void printOneSheet(ProblemStore& store, GlyphSelector& glyphs, const SheetSettings& settings, Printer& printer,
                   bool commonDenMode) {
  const PageSize page = sheetPageSize(settings.pagePreset, printer);
  const SheetGeometry geometry =
      computeSheetGeometry(page.height, page.width, store.RowsPerSheet, store.ColumnsPerSheet);
  const std::vector<PlacedProblem> problems = takeSheetProblems(store, settings, commonDenMode);
  printer.BeginDoc();
  if (settings.answerKey) {
    drawSheetPage(printer.canvas(), store, glyphs, problems, geometry, settings.nameLine, SheetPage::Problems,
                  commonDenMode);
    printer.NewPage();
    drawSheetPage(printer.canvas(), store, glyphs, problems, geometry, settings.nameLine, SheetPage::AnswerKey,
                  commonDenMode);
  } else {
    drawSheetPage(printer.canvas(), store, glyphs, problems, geometry, settings.nameLine,
                  settings.answers ? SheetPage::ProblemsWithAnswers : SheetPage::Problems, commonDenMode);
  }
  printer.EndDoc();
}

}  // namespace

bool acceptRecord(const RegisterFile& reg, FractionCode kind, const SheetSettings& settings, bool commonDenMode) {
  const auto& whole = reg.Whole;
  const auto& den = reg.Den;
  const auto& num = reg.Num;
  return whole[0] <= settings.maxWhole && whole[1] <= settings.maxWhole &&  //
         den[0] <= settings.maxDen && den[1] <= settings.maxDen &&          //
         den[2] <= settings.maxAnswerDen &&                                 //
         den[0] > 1 && den[1] > 1 &&                                        //
         num[0] < den[0] && num[1] < den[1] && num[2] < den[2] &&           //
         (commonDenMode || passesReductionFilter(kind, settings.reductionFilter));
}

PrintOutcome printSheets(ProblemStore& store, GlyphSelector& glyphs, const SheetSettings& settings, Printer& printer,
                         const std::string& title, const SheetProgress& progress) {
  applyPrintRunDefaults(store.SheetsToPrint, store.RowsPerSheet, store.ColumnsPerSheet);
  store.SheetsToPrint = settings.sheets;
  if (store.SheetsToPrint <= 0) return {};

  const bool commonDenMode = store.CommonDenMode == 1;
  // Checked once up front: a list nothing can pass would never fill a column.
  if (!anyRecordAcceptable(store, settings, commonDenMode)) {
    return {PrintOutcome::Status::NothingMatches, 0,
            "いまの設定に合う問題がありません。何も印刷しませんでした。\n"
            "問題最大分母・答え最大分母・最大整数・結果約分の設定を見直してください。"};
  }

  return runSheets(printer, title, store.SheetsToPrint, progress,
                   [&] { printOneSheet(store, glyphs, settings, printer, commonDenMode); });
}

PrintOutcome runSheets(Printer& printer, const std::string& title, int sheets, const SheetProgress& progress,
                       const std::function<void()>& printSheet) {
  PrintOutcome outcome;
  try {
    RunScope run(printer, title);
    while (outcome.sheetsPrinted < sheets) {
      printSheet();
      ++outcome.sheetsPrinted;
      if (progress && !progress(outcome.sheetsPrinted, sheets) && outcome.sheetsPrinted < sheets) {
        outcome.status = PrintOutcome::Status::Stopped;
        break;
      }
    }
    run.finish();
  } catch (const PrintError& error) {
    outcome.status = PrintOutcome::Status::Failed;
    outcome.message = error.what();
  }
  return outcome;
}

PrintOutcome printCategory(ProblemStore& store, GlyphSelector& glyphs, int buttonNumber, const SheetSettings& settings,
                           Printer& printer, const SheetProgress& progress) {
  const CategoryInfo* category = findCategory(buttonNumber);
  if (category == nullptr) {
    return {PrintOutcome::Status::Failed, 0, "問題の種類 " + std::to_string(buttonNumber) + " はありません。"};
  }
  const CommonDenModeScope mode(store.CommonDenMode, category->commonDenominator);
  selectCategory(store, buttonNumber, settings.maxWhole);
  return printSheets(store, glyphs, settings, printer,
                     std::string(category->caption), progress);
}

}  // namespace tolvane::print
