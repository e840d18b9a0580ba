#pragma once

#include <cstdint>

#include "fixed_list.h"
#include "fraction_code.h"
#include "problem_record.h"
#include "random_source.h"
#include "register_file.h"

namespace tolvane {

inline constexpr int kBaseCapacity = 630;
inline constexpr int kBankCapacity = 20000;

using BaseList = FixedList<FractionCode, kBaseCapacity>;
using RecordList = FixedList<ProblemRecord, kBankCapacity>;

// All process-wide state of the worksheet maker: the base list, the banks,
// the sheet list, the register file and the counters beside them. The owner
// (the main window, a command-line run, a test) builds one and passes it on.
// The lists hold their 2.5 MB on the heap; the struct itself is small.
struct ProblemStore {
  BaseList BaseFractions;
  RecordList AddBank;
  RecordList SubBank;
  RecordList CommonDenBank;
  RecordList SheetList;

  RegisterFile reg;
  RandomSource random;

  std::int32_t MaxDenSetting = 0;
  std::int32_t SheetCursor = 0;
  std::int32_t PrintedCount = 0;
  std::int32_t TimerTicks = 0;
  std::int32_t RowsPerSheet = 0;
  std::int32_t ColumnsPerSheet = 0;
  std::int32_t SheetsToPrint = 0;
  std::int32_t GlyphDigit = 0;
  std::int32_t CommonDenMode = 0;
};

}  // namespace tolvane
