// SPDX-License-Identifier: MIT
#pragma once

#include <cstring>

#include "core/problem_banks.h"
#include "core/run_state.h"

// Whether banks or run states are the same in everything a run could read.
namespace tolvane::test {

// Every entry up to the capacity: a run must not write even past the count.
template <typename T, int Capacity>
bool sameList(const FixedList<T, Capacity>& a, const FixedList<T, Capacity>& b) {
  return a.count() == b.count() && std::memcmp(a.begin(), b.begin(), sizeof(T) * std::size_t(Capacity)) == 0;
}

inline bool sameBanks(const ProblemBanks& a, const ProblemBanks& b) {
  return sameList(a.BaseFractions, b.BaseFractions) && sameList(a.AddBank, b.AddBank) &&
         sameList(a.SubBank, b.SubBank) && sameList(a.CommonDenBank, b.CommonDenBank) &&
         a.MaxDenSetting == b.MaxDenSetting;
}

// The list, the cursor and the random source's next draws (taken from copies).
inline bool sameRunState(RunState a, RunState b) {
  return sameList(a.SheetList, b.SheetList) && a.SheetCursor == b.SheetCursor &&
         a.random.Random(1 << 30) == b.random.Random(1 << 30) && a.random.Random(1 << 30) == b.random.Random(1 << 30);
}

}  // namespace tolvane::test
