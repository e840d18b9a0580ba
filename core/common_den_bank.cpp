// SPDX-License-Identifier: MIT
#include "common_den_bank.h"

#include <algorithm>
#include <array>

#include "fraction_primitives.h"

namespace tolvane {

void buildCommonDenBank(ProblemBanks& banks, RegisterFile& reg, RandomSource& random) {
  const BaseList& base = banks.BaseFractions;
  banks.CommonDenBank.clear();
  const int baseCount = base.count();
  if (baseCount == 0) return;

  std::array<std::int32_t, kDenPairHistoryLength> DenPairHistory{};
  for (int attempt = 0; attempt < kCommonDenAttempts; ++attempt) {
    const int p = random.Random(baseCount) + 1;
    const int q = random.Random(baseCount) + 1;
    const FractionCode a = base[p];
    const FractionCode b = base[q];
    reg.loadFractions(a, b);
    const std::int32_t key = reg.DenA() * 10000 + reg.DenB();
    const std::int32_t reverse = reg.DenB() * 10000 + reg.DenA();
    if (reg.DenA() == reg.DenB()) continue;
    const bool seen = std::any_of(DenPairHistory.begin(), DenPairHistory.end(),
                                  [&](std::int32_t entry) { return entry == key || entry == reverse; });
    if (seen) continue;
    std::copy_backward(DenPairHistory.begin(), DenPairHistory.end() - 1, DenPairHistory.end());
    DenPairHistory[0] = key;

    bringToCommonDenominator(reg);
    const std::int32_t lcm = reg.DenA();
    if (lcm > kCommonDenLimit) continue;
    const ProblemRecord record{a, b, encodeFraction(0, lcm, reg.NumA()), encodeFraction(0, lcm, reg.NumB())};
    if (!banks.CommonDenBank.append(record)) return;
  }
}

}  // namespace tolvane
