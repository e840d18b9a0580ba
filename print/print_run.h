#pragma once

#include <QString>

#include "core/problem_store.h"
#include "glyph_selector.h"
#include "sheet_settings.h"
#include "surface.h"

namespace tolvane::print {

struct PrintOutcome {
  enum class Status { Printed, NothingMatches, Failed };
  Status status = Status::Printed;
  int sheetsPrinted = 0;
  QString message;  // for the user, in Japanese; empty when printed

  bool ok() const { return status == Status::Printed; }
};

// True when the record decoded into reg may be printed with these settings.
// The reduction filter reads Kind as a flag, so it does not apply in
// common-denominator mode, where Kind holds the second converted fraction.
bool acceptRecord(const RegisterFile& reg, FractionCode kind, const SheetSettings& settings,
                  bool commonDenMode);

// Prints store.SheetList as settings.sheets worksheets, one BeginDoc/EndDoc
// per sheet, taking records through the cycling store.SheetCursor. Prints
// nothing when no entry of the list can pass acceptRecord. `title` names the
// run for the printer (a PDF's title, a job's name).
PrintOutcome printSheets(ProblemStore& store, GlyphSelector& glyphs, const SheetSettings& settings,
                         Printer& printer, const QString& title = QString());

// A category command end to end: selects the category's records into the
// sheet list and prints them, in common-denominator mode for the 通分
// categories. CommonDenMode is 0 again on every way out.
PrintOutcome printCategory(ProblemStore& store, GlyphSelector& glyphs, int buttonNumber,
                           const SheetSettings& settings, Printer& printer);

}  // namespace tolvane::print
