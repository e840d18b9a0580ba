// SPDX-License-Identifier: MIT
#pragma once

#include "problem_banks.h"
#include "random_source.h"

namespace tolvane {

inline constexpr int kCommonDenAttempts = 1000;
inline constexpr int kDenPairHistoryLength = 100;
inline constexpr std::int32_t kCommonDenLimit = 60;

// Common-denominator exercises from random pairs of base fractions with
// different denominators and a least common multiple of at most 60; a pair of
// denominators does not come back until 100 other pairs have been recorded.
void buildCommonDenBank(ProblemBanks& banks, RandomSource& random);

}  // namespace tolvane
