// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "fixed_list.h"
#include "fraction_code.h"
#include "record_list.h"

namespace tolvane {

inline constexpr int kBaseCapacity = 630;

using BaseList = FixedList<FractionCode, kBaseCapacity>;

// The problems every run draws from: the base list, the banks built from it
// and the denominator limit they were built for. Built once at start-up and
// read-only for print runs, which take them as const; a preview never copies
// them. The lists hold their 2 MB on the heap; the struct itself is small.
struct ProblemBanks {
  BaseList BaseFractions;
  RecordList AddBank;
  RecordList SubBank;
  RecordList CommonDenBank;
  std::int32_t MaxDenSetting = 0;
};

}  // namespace tolvane
