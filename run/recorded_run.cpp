// SPDX-License-Identifier: MIT
#include "run/recorded_run.h"

#include <numeric>

namespace tolvane::print {

namespace {

// Splits the operations of one sheet, from its first Page marker on, into pages.
std::vector<std::vector<TraceOp>> splitPages(std::vector<TraceOp>::const_iterator from,
                                             std::vector<TraceOp>::const_iterator to) {
  // Each Page marker opens a new page and EndPage markers are dropped. Operations before the first
  // Page marker are dropped, since there is no page yet to hold them.
  std::vector<std::vector<TraceOp>> pages;
  for (auto op = from; op != to; ++op) {
    if (op->type == TraceOp::Type::Page) {
      pages.emplace_back();
    } else if (op->type != TraceOp::Type::EndPage && !pages.empty()) {
      pages.back().push_back(*op);
    }
  }
  return pages;
}

}  // namespace

int RecordedRun::pageCount() const {
  return std::accumulate(sheets.begin(), sheets.end(), 0,
                         [](int count, const Sheet& sheet) { return count + int(sheet.pages.size()); });
}

Recording recordRun(const PrintCall& print, const RunState& state, int pageHeight, int pageWidth) {
  RecordingPrinter printer(pageHeight, pageWidth);
  std::vector<std::int32_t> cursors;
  // stateAfter starts as a copy of state, and the whole run is drawn on that copy.
  Recording recording{{}, {}, state};
  RunState& drawn = recording.stateAfter;
  // The callback runs once after each whole sheet and notes the cursor at that point. It always
  // returns true, so recording never stops a run early.
  recording.outcome = print(drawn, printer, [&drawn, &cursors](int, int) {
    cursors.push_back(drawn.SheetCursor);
    return true;
  });
  RecordedRun& run = recording.run;
  run.title = printer.runTitle();
  run.pageHeight = pageHeight;
  run.pageWidth = pageWidth;
  const std::vector<TraceOp>& ops = printer.recording().ops();
  const std::vector<std::size_t>& starts = printer.sheetStarts();
  // Only whole sheets count: a run that failed part-way keeps what it finished.
  for (std::size_t i = 0; i < starts.size() && i < cursors.size(); ++i) {
    // A sheet's operations run up to the next sheet's start, and the last sheet's run up to the
    // end of the recording.
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : ops.size();
    run.sheets.push_back(
        {splitPages(ops.begin() + std::ptrdiff_t(starts[i]), ops.begin() + std::ptrdiff_t(end)), cursors[i]});
  }
  return recording;
}

// Each operation sets the pen or font it needs before drawing, so a page draws the same whatever
// state the canvas was left in.
void drawRecordedPage(Canvas& canvas, const std::vector<TraceOp>& page) {
  for (const TraceOp& op : page) {
    switch (op.type) {
      case TraceOp::Type::Page:
      case TraceOp::Type::EndPage:
        break;
      case TraceOp::Type::Picture:
        canvas.StretchDraw({op.a, op.b, op.c, op.d}, op.picture);
        break;
      case TraceOp::Type::Line:
        canvas.setPenWidth(op.e);
        canvas.MoveTo(op.a, op.b);
        canvas.LineTo(op.c, op.d);
        break;
      case TraceOp::Type::Text:
        canvas.setFontName(op.font);
        canvas.setFontHeight(op.c);
        canvas.setTextMaxWidth(op.maxWidth);
        canvas.TextOut(op.a, op.b, op.text);
        break;
      case TraceOp::Type::Rectangle:
        canvas.setPenWidth(op.e);
        canvas.Rectangle(op.a, op.b, op.c, op.d);
        break;
      case TraceOp::Type::ReadingBegin:
        canvas.beginProblemText(static_cast<ReadingRole>(op.a), op.text);
        break;
      case TraceOp::Type::ReadingEnd:
        canvas.endProblemText();
        break;
    }
  }
}

PrintOutcome printRecordedRun(const RecordedRun& run, Printer& printer, const SheetProgress& progress) {
  std::size_t next = 0;
  // runSheets calls the lambda once per sheet in order, so next walks the sheets from 0. NewPage
  // comes only between pages, so a one-page sheet is one page of its job.
  return runSheets(printer, run.title, int(run.sheets.size()), progress, [&] {
    const RecordedRun::Sheet& sheet = run.sheets[next++];
    printer.BeginDoc();
    for (std::size_t page = 0; page < sheet.pages.size(); ++page) {
      if (page > 0) printer.NewPage();
      drawRecordedPage(printer.canvas(), sheet.pages[page]);
    }
    printer.EndDoc();
  });
}

}  // namespace tolvane::print
