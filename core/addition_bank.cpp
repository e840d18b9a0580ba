#include "addition_bank.h"

#include "answer_kind.h"
#include "fraction_primitives.h"
#include "record_shuffle.h"

namespace tolvane {

void buildAdditionBank(ProblemStore& store, std::int32_t answerLimit) {
  const BaseList& base = store.BaseFractions;
  RegisterFile& reg = store.reg;
  store.AddBank.clear();
  const int baseCount = base.count();
  for (int i = 1; i <= baseCount; ++i) {
    for (int j = i; j <= baseCount; ++j) {
      const bool swapped = store.random.Random() < 0.5;
      const FractionCode first = swapped ? base[j] : base[i];
      const FractionCode second = swapped ? base[i] : base[j];
      reg.loadFractions(first, second);
      bringToCommonDenominator(reg);
      reg.WorkWhole = 0;
      reg.WorkDen = reg.DenA();
      reg.WorkNum = reg.NumA() + reg.NumB();
      reduceWorkFraction(reg, store.random);
      reg.takeWorkAsAnswer();
      if (reg.DenR() > answerLimit) continue;
      const std::int32_t kind = answerKind(KindAdd, reg);
      const ProblemRecord record{first, second, encodeFraction(reg.WholeR(), reg.DenR(), reg.NumR()), kind};
      if (!store.AddBank.append(record)) return;
    }
  }
}

void shuffleAdditionBank(ProblemStore& store) { shuffleRecords(store.AddBank, store.random); }

}  // namespace tolvane
