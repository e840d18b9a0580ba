// SPDX-License-Identifier: MIT
#include "base_fractions.h"

#include <algorithm>

#include "fraction.h"

namespace tolvane {

void buildBaseFractions(ProblemBanks& banks, RandomSource& random, std::int32_t maxDen) {
  BaseList& base = banks.BaseFractions;
  base.clear();
  banks.MaxDenSetting = maxDen;
  if (maxDen < 2) return;
  for (std::int32_t den = 2; den <= maxDen; ++den) {
    for (std::int32_t num = 1; num <= den - 1; ++num) {
      random.Randomize();  // before every reduction
      const Fraction reduced = reduce({0, den, num});
      const FractionCode code = encodeFraction(0, reduced.den, reduced.num);
      if (std::find(base.begin(), base.end(), code) == base.end() && !base.append(code)) return;
    }
  }
}

}  // namespace tolvane
