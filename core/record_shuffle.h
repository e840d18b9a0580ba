// SPDX-License-Identifier: MIT
#pragma once

#include <utility>

#include "random_source.h"
#include "record_list.h"

namespace tolvane {

// Exchanges position i, for i = 1..count, with a position drawn uniformly from
// the whole list (not Fisher–Yates: the partner may lie before i).
inline void shuffleRecords(RecordList& list, RandomSource& random) {
  const int n = list.count();
  for (int i = 1; i <= n; ++i) {
    const int k = random.Random(n) + 1;
    std::swap(list[i], list[k]);
  }
}

}  // namespace tolvane
