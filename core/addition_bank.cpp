// SPDX-License-Identifier: MIT
#include "addition_bank.h"

#include "answer_kind.h"
#include "fraction.h"
#include "record_shuffle.h"

namespace tolvane {

void buildAdditionBank(ProblemBanks& banks, RandomSource& random, std::int32_t answerLimit) {
  const BaseList& base = banks.BaseFractions;
  banks.AddBank.clear();
  const int baseCount = base.count();
  for (int i = 1; i <= baseCount; ++i) {
    for (int j = i; j <= baseCount; ++j) {
      const bool swapped = random.Random() < 0.5;
      const FractionCode first = swapped ? base[j] : base[i];
      const FractionCode second = swapped ? base[i] : base[j];
      const Fraction sum = addFractions(fractionPartOf(first), fractionPartOf(second));
      random.Randomize();  // before every reduction
      const Fraction answer = reduce(sum);
      if (answer.den > answerLimit) continue;
      const ProblemRecord record{first, second, encodeFraction(answer), answerKind(KindAdd, sum.den, answer)};
      if (!banks.AddBank.append(record)) return;
    }
  }
}

void shuffleAdditionBank(ProblemBanks& banks, RandomSource& random) { shuffleRecords(banks.AddBank, random); }

}  // namespace tolvane
