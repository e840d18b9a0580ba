#include "subtraction_bank.h"

#include "answer_kind.h"
#include "fraction_primitives.h"
#include "record_shuffle.h"

namespace tolvane {

void buildSubtractionBank(ProblemStore& store, std::int32_t answerLimit) {
  const BaseList& base = store.BaseFractions;
  RegisterFile& reg = store.reg;
  store.SubBank.clear();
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
      reduceWorkFraction(reg, store.random);
      reg.takeWorkAsAnswer();
      if (reg.DenR() > answerLimit) continue;
      const std::int32_t kind = answerKind(KindSub, reg);
      const ProblemRecord record{first + reg.WholeA() * kWholeUnit, second,
                                 encodeFraction(reg.WholeR(), reg.DenR(), reg.NumR()), kind};
      if (!store.SubBank.append(record)) return;
    }
  }
}

void shuffleSubtractionBank(ProblemStore& store) { shuffleRecords(store.SubBank, store.random); }

}  // namespace tolvane
