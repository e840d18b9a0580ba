// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "random_source.h"
#include "record_list.h"

namespace tolvane {

// What print runs carry from one to the next: the sheet list a category
// selection fills, the cycling SheetCursor through it and the random source
// (which the start-up build has used before). A preview draws on a copy of
// this, and of nothing else.
struct RunState {
  RecordList SheetList;
  std::int32_t SheetCursor = 0;
  RandomSource random;
};

}  // namespace tolvane
