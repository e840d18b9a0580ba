// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "fraction_code.h"

namespace tolvane {

inline constexpr std::int32_t KindAdd = 1;
inline constexpr std::int32_t KindSub = 2;
inline constexpr std::int32_t kKindReducedFlag = 10000;

// OpA, OpB and Answer are positions 0, 1 and 2 when a record is decoded.
// In the common-denominator bank Answer and Kind hold the two converted fractions.
struct ProblemRecord {
  FractionCode OpA = 0;
  FractionCode OpB = 0;
  FractionCode Answer = 0;
  FractionCode Kind = 0;

  constexpr FractionCode field(int position) const { return position == 0 ? OpA : position == 1 ? OpB : Answer; }

  friend constexpr bool operator==(const ProblemRecord&, const ProblemRecord&) = default;
};

}  // namespace tolvane
