// SPDX-License-Identifier: MIT
#include "subtraction_bank.h"

#include "answer_kind.h"
#include "fraction_primitives.h"
#include "record_shuffle.h"

namespace tolvane {

void buildSubtractionBank(ProblemBanks& banks, RegisterFile& reg, RandomSource& random, std::int32_t answerLimit) {
  const BaseList& base = banks.BaseFractions;
  banks.SubBank.clear();
  const int baseCount = base.count();
  for (int i = 1; i <= baseCount; ++i) {
    for (int j = 1; j <= baseCount; ++j) {
      const FractionCode first = base[j];
      const FractionCode second = base[i];
      reg.loadFractions(first, second);
      reg.WholeA() = 0;
      reg.WholeB() = 0;
      if (reg.DenA() * reg.NumB() > reg.DenB() * reg.NumA()) reg.WholeA() = 1;
      bringToCommonDenominator(reg);
      reg.WorkWhole = 0;
      reg.WorkDen = reg.DenA();
      reg.WorkNum = reg.DenA() * reg.WholeA() + reg.NumA() - reg.NumB();
      reduceWorkFraction(reg, random);
      reg.takeWorkAsAnswer();
      if (reg.DenR() > answerLimit) continue;
      const std::int32_t kind = answerKind(KindSub, reg);
      const ProblemRecord record{first + reg.WholeA() * kWholeUnit, second,
                                 encodeFraction(reg.WholeR(), reg.DenR(), reg.NumR()), kind};
      if (!banks.SubBank.append(record)) return;
    }
  }
}

void shuffleSubtractionBank(ProblemBanks& banks, RandomSource& random) { shuffleRecords(banks.SubBank, random); }

}  // namespace tolvane
