// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "canvas/canvas.h"
#include "core/problem_banks.h"
#include "core/run_state.h"
#include "sheet/glyph_selector.h"
#include "sheet/sheet_settings.h"

namespace tolvane::print {

struct PrintOutcome {
  // Stopped: the user stopped the run; the sheets counted were printed whole.
  enum class Status { Printed, NothingMatches, Failed, Stopped };
  Status status = Status::Printed;
  int sheetsPrinted = 0;
  std::string message;  // for the user, in Japanese; empty when printed or stopped
  // How many different problems of the list the settings accept; fewer than a
  // sheet holds means that problems repeat on a sheet.
  int distinctProblems = 0;

  bool ok() const { return status == Status::Printed; }
};

// The sentence that warns of repeated problems when only `distinctProblems` match.
std::string repeatWarning(int distinctProblems);

// True when the record may be printed with these settings. The reduction
// filter reads Kind as a flag, so it does not apply in common-denominator
// mode, where Kind holds the second converted fraction.
bool acceptRecord(const ProblemRecord& record, const SheetSettings& settings);

// Told after each sheet printed whole, with the sheets done and the sheets
// the run prints; returning false stops the run after that sheet.
using SheetProgress = std::function<bool(int sheetsDone, int sheetsTotal)>;

// Prints state.SheetList as settings.sheets worksheets of settings.grid, one
// BeginDoc/EndDoc per sheet, taking records through the cycling
// state.SheetCursor. With settings.answerKey a sheet has two pages: the
// problems, then the same page with the answers and the key's mark. Prints
// nothing when no entry of the list can pass acceptRecord. `title` names the
// run for the printer (a PDF's title, a job's name). A stopped run ends as a
// finished one with the sheets printed so far, the cursor standing after the
// last of them.
PrintOutcome printSheets(RunState& state, GlyphSelector& glyphs, const SheetSettings& settings, Printer& printer,
                         const std::string& title = {}, const SheetProgress& progress = {});

// Prints `sheets` sheets, each by one call of printSheet, as one run of the
// printer titled `title`: finished when all are done or `progress` stops it
// after a sheet, discarded when a PrintError ends it, whose message the
// outcome then carries.
PrintOutcome runSheets(Printer& printer, const std::string& title, int sheets, const SheetProgress& progress,
                       const std::function<void()>& printSheet);

// A category command end to end: selects the category's records from the
// banks into the sheet list and prints them with a copy of the settings whose
// commonDenMode is the category's (on for the 通分 categories, off for the others).
PrintOutcome printCategory(const ProblemBanks& banks, RunState& state, GlyphSelector& glyphs, int buttonNumber,
                           const SheetSettings& settings, Printer& printer, const SheetProgress& progress = {});

}  // namespace tolvane::print
