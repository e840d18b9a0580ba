#pragma once

#include <QString>

#include "core/problem_store.h"
#include "sheet_settings.h"
#include "surface.h"

namespace tolvane::print {

struct PrintOutcome {
  enum class Status { Printed, NothingMatches, Failed };
  Status status = Status::Printed;
  int sheetsPrinted = 0;
  QString message;  // for the user, in Japanese; empty when printed
};

// True when the record just decoded into store.reg may be printed now.
bool acceptRecord(const RegisterFile& reg, FractionCode kind, const SheetSettings& settings,
                  bool commonDenMode);

// Prints store.SheetList as settings.sheets worksheets on the printer.
PrintOutcome printSheets(ProblemStore& store, const SheetSettings& settings, Printer& printer);

// A category command end to end: selects the category's records into the sheet
// list and prints them, in common-denominator mode for the 通分 categories.
// CommonDenMode is 0 again on every path out.
PrintOutcome printCategory(ProblemStore& store, int buttonNumber, const SheetSettings& settings,
                           Printer& printer);

}  // namespace tolvane::print
