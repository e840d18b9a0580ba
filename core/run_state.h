// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "random_source.h"
#include "record_list.h"
#include "register_file.h"

namespace tolvane {

// What print runs carry from one to the next: the sheet list a category
// selection fills, the cycling SheetCursor through it, the random source
// (which the start-up build has used before) and the register file the
// selection and the run use as scratch. A preview draws on a copy of this,
// and of nothing else.
struct RunState {
  RecordList SheetList;
  std::int32_t SheetCursor = 0;
  RegisterFile reg;
  RandomSource random;
};

}  // namespace tolvane
