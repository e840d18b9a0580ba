// SPDX-License-Identifier: MIT
#pragma once

#include "fixed_list.h"
#include "problem_record.h"

namespace tolvane {

inline constexpr int kBankCapacity = 20000;

// A bank of problems, or the sheet list drawn from one.
using RecordList = FixedList<ProblemRecord, kBankCapacity>;

}  // namespace tolvane
