// SPDX-License-Identifier: MIT
#include "addition_bank.h"

#include "answer_kind.h"
#include "fraction_primitives.h"
#include "record_shuffle.h"

namespace tolvane {

void buildAdditionBank(ProblemBanks& banks, RegisterFile& reg, RandomSource& random, std::int32_t answerLimit) {
  const BaseList& base = banks.BaseFractions;
  banks.AddBank.clear();
  const int baseCount = base.count();
  for (int i = 1; i <= baseCount; ++i) {
    for (int j = i; j <= baseCount; ++j) {
      const bool swapped = random.Random() < 0.5;
      const FractionCode first = swapped ? base[j] : base[i];
      const FractionCode second = swapped ? base[i] : base[j];
      reg.loadFractions(first, second);
      bringToCommonDenominator(reg);
      reg.WorkWhole = 0;
      reg.WorkDen = reg.DenA();
      reg.WorkNum = reg.NumA() + reg.NumB();
      reduceWorkFraction(reg, random);
      reg.takeWorkAsAnswer();
      if (reg.DenR() > answerLimit) continue;
      const std::int32_t kind = answerKind(KindAdd, reg);
      const ProblemRecord record{first, second, encodeFraction(reg.WholeR(), reg.DenR(), reg.NumR()), kind};
      if (!banks.AddBank.append(record)) return;
    }
  }
}

void shuffleAdditionBank(ProblemBanks& banks, RandomSource& random) { shuffleRecords(banks.AddBank, random); }

}  // namespace tolvane
