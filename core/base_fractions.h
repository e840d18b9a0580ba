// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "problem_banks.h"
#include "random_source.h"

namespace tolvane {

// Every reduced proper fraction num/den with 2 <= den <= maxDen, ordered by
// denominator, then numerator. Records maxDen in banks.MaxDenSetting.
void buildBaseFractions(ProblemBanks& banks, RandomSource& random, std::int32_t maxDen);

}  // namespace tolvane
