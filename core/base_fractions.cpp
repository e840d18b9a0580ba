// SPDX-License-Identifier: MIT
#include "base_fractions.h"

#include <algorithm>

#include "fraction_primitives.h"

namespace tolvane {

void buildBaseFractions(ProblemBanks& banks, RegisterFile& reg, RandomSource& random, std::int32_t maxDen) {
  BaseList& base = banks.BaseFractions;
  base.clear();
  banks.MaxDenSetting = maxDen;
  if (maxDen < 2) return;
  for (std::int32_t den = 2; den <= maxDen; ++den) {
    for (std::int32_t num = 1; num <= den - 1; ++num) {
      reg.WorkDen = den;
      reg.WorkNum = num;
      reg.WorkWhole = 0;
      reduceWorkFraction(reg, random);
      const FractionCode code = encodeFraction(0, reg.WorkDen, reg.WorkNum);
      if (std::find(base.begin(), base.end(), code) == base.end() && !base.append(code)) return;
    }
  }
}

}  // namespace tolvane
