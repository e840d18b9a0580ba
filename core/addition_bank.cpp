#include "addition_bank.h"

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
      reg.DenA() = denominatorOf(first);
      reg.NumA() = numeratorOf(first);
      reg.DenB() = denominatorOf(second);
      reg.NumB() = numeratorOf(second);
      bringToCommonDenominator(reg);
      reg.WorkWhole = 0;
      reg.WorkDen = reg.DenA();
      reg.WorkNum = reg.NumA() + reg.NumB();
      reduceWorkFraction(reg, store.random);
      reg.DenR() = reg.WorkDen;
      reg.NumR() = reg.WorkNum;
      reg.WholeR() = reg.WorkWhole;
      if (reg.DenR() > answerLimit) continue;
      std::int32_t kind = KindAdd;
      if (reg.DenR() != reg.DenA() && reg.NumR() > 0) kind += kKindReducedFlag;
      const ProblemRecord record{first, second, encodeFraction(reg.WholeR(), reg.DenR(), reg.NumR()), kind};
      if (!store.AddBank.append(record)) return;
    }
  }
}

void shuffleAdditionBank(ProblemStore& store) { shuffleRecords(store.AddBank, store.random); }

}  // namespace tolvane
