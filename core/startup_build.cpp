// SPDX-License-Identifier: MIT
#include "startup_build.h"

#include "addition_bank.h"
#include "base_fractions.h"
#include "common_den_bank.h"
#include "subtraction_bank.h"

namespace tolvane {

void buildAllBanks(ProblemBanks& banks, RegisterFile& reg, RandomSource& random, std::int32_t maxDen,
                   std::int32_t answerLimit) {
  buildBaseFractions(banks, reg, random, maxDen);
  buildAdditionBank(banks, reg, random, answerLimit);
  shuffleAdditionBank(banks, random);
  buildSubtractionBank(banks, reg, random, answerLimit);
  shuffleSubtractionBank(banks, random);
  buildCommonDenBank(banks, reg, random);
}

}  // namespace tolvane
