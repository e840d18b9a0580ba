#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "run/print_run.h"
#include "canvas/recording.h"

namespace tolvane {
struct ProblemStore;
}

namespace tolvane::print {

// A run drawn once and kept, to be shown before it prints and then printed as
// it was drawn: the same problems, pages and operations.
struct RecordedRun {
  struct Sheet {
    // Each page's drawing operations, without the page's own markers.
    std::vector<std::vector<TraceOp>> pages;
    // The store's SheetCursor once this sheet was drawn.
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
};

// A print run on a given printer, such as a printSheets or printCategory call.
using PrintCall = std::function<PrintOutcome(Printer&, const SheetProgress&)>;

// Draws the run `print` makes on a printer with the given page, without
// printing; `store` is the store the run takes its problems from.
Recording recordRun(const PrintCall& print, const ProblemStore& store, int pageHeight, int pageWidth);

// Prints a recorded run on `printer`, one BeginDoc/EndDoc per sheet as it was
// drawn. Stops after a sheet when `progress` says so.
PrintOutcome printRecordedRun(const RecordedRun& run, Printer& printer, const SheetProgress& progress = {});

// Draws one recorded page's operations on a canvas.
void drawRecordedPage(Canvas& canvas, const std::vector<TraceOp>& page);

}  // namespace tolvane::print
