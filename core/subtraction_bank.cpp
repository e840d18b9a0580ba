// SPDX-License-Identifier: MIT
#include "subtraction_bank.h"

#include "answer_kind.h"
#include "fraction.h"
#include "record_shuffle.h"

namespace tolvane {

void buildSubtractionBank(ProblemBanks& banks, RandomSource& random, std::int32_t answerLimit) {
  const BaseList& base = banks.BaseFractions;
  // The bank is rebuilt from empty on each call.
  banks.SubBank.clear();
  const int baseCount = base.count();
  for (int i = 1; i <= baseCount; ++i) {
    for (int j = 1; j <= baseCount; ++j) {
      // The minuend comes from the inner index j and the subtrahend from the outer i, so the
      // minuend varies fastest and every ordered pair is tried, a fraction with itself included.
      const FractionCode first = base[j];
      const FractionCode second = base[i];
      const Subtraction subtraction = subtractWithBorrow(fractionPartOf(first), fractionPartOf(second));
      random.Randomize();  // before every reduction
      const Fraction answer = reduce(subtraction.difference);
      // The limit tests the reduced denominator, so a pair whose raw difference has a larger
      // denominator is still kept when reducing brings it within the limit.
      if (answer.den > answerLimit) continue;
      // The borrow is added to the minuend's code as whole units, so a minuend smaller than the
      // subtrahend is stored with its borrowed 1 as a whole part.
      const ProblemRecord record{first + subtraction.borrow * kWholeUnit, second, encodeFraction(answer),
                                 answerKind(KindSub, subtraction.difference.den, answer)};
      // A failed append ends the whole build, and the bank keeps the pairs added so far.
      if (!banks.SubBank.append(record)) return;
    }
  }
}

void shuffleSubtractionBank(ProblemBanks& banks, RandomSource& random) { shuffleRecords(banks.SubBank, random); }

}  // namespace tolvane
