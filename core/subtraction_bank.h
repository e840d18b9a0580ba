// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "problem_banks.h"
#include "random_source.h"

namespace tolvane {

// Every ordered pair of base fractions whose reduced difference has a
// denominator of at most answerLimit; a smaller minuend borrows a whole 1.
// Not shuffled: see shuffleSubtractionBank.
void buildSubtractionBank(ProblemBanks& banks, RandomSource& random, std::int32_t answerLimit);
void shuffleSubtractionBank(ProblemBanks& banks, RandomSource& random);

}  // namespace tolvane
