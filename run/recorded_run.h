// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas/recording.h"
#include "core/run_state.h"
#include "run/print_run.h"

namespace tolvane::print {

// A run drawn once and kept, to be shown before it prints and then printed as
// it was drawn: the same problems, pages and operations.
struct RecordedRun {
  struct Sheet {
    // Each page's drawing operations, without the page's own markers.
    std::vector<std::vector<TraceOp>> pages;
    // The run state's SheetCursor once this sheet was drawn.
    std::int32_t cursorAfter = 0;
  };
  std::string title;
  // The printer's page the run was drawn for, in device pixels.
  int pageHeight = 0;
  int pageWidth = 0;
  std::vector<Sheet> sheets;

  int pageCount() const;
};

struct Recording {
  PrintOutcome outcome;
  RecordedRun run;
  // The run state as the whole run left it: the state to go on from once the
  // run is printed (with the cursor of the last sheet printed).
  RunState stateAfter;
};

// A print run on a given printer, such as a printSheets or printCategory call,
// taking its problems from `state` and moving it on.
using PrintCall = std::function<PrintOutcome(RunState& state, Printer&, const SheetProgress&)>;

// Draws the run `print` makes on a printer with the given page, without
// printing. The run goes on a copy of `state`, which itself is left as it
// was; the banks are no part of it.
Recording recordRun(const PrintCall& print, const RunState& state, int pageHeight, int pageWidth);

// Prints a recorded run on `printer`, one BeginDoc/EndDoc per sheet as it was
// drawn. Stops after a sheet when `progress` says so.
PrintOutcome printRecordedRun(const RecordedRun& run, Printer& printer, const SheetProgress& progress = {});

// Draws one recorded page's operations on a canvas.
void drawRecordedPage(Canvas& canvas, const std::vector<TraceOp>& page);

}  // namespace tolvane::print
