// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "problem_banks.h"
#include "random_source.h"

namespace tolvane {

// Every unordered pair of base fractions (a fraction with itself included)
// whose reduced sum has a denominator of at most answerLimit, operands in a
// random order. Not shuffled: see shuffleAdditionBank.
void buildAdditionBank(ProblemBanks& banks, RandomSource& random, std::int32_t answerLimit);
void shuffleAdditionBank(ProblemBanks& banks, RandomSource& random);

}  // namespace tolvane
