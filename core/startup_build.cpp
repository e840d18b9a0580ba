// SPDX-License-Identifier: MIT
#include "startup_build.h"

#include "addition_bank.h"
#include "base_fractions.h"
#include "common_den_bank.h"
#include "subtraction_bank.h"

namespace tolvane {

// The order matters: the subtraction bank pairs entries of the base list, so that list must come
// first, and every step draws on the one random source, so moving a step changes what each later
// step draws.
void buildAllBanks(ProblemBanks& banks, RandomSource& random, std::int32_t maxDen, std::int32_t answerLimit) {
  buildBaseFractions(banks, random, maxDen);
  buildAdditionBank(banks, random, answerLimit);
  shuffleAdditionBank(banks, random);
  buildSubtractionBank(banks, random, answerLimit);
  shuffleSubtractionBank(banks, random);
  buildCommonDenBank(banks, random);
}

}  // namespace tolvane
