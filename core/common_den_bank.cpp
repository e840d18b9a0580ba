// SPDX-License-Identifier: MIT
#include "common_den_bank.h"

#include <algorithm>
#include <array>

#include "fraction.h"

namespace tolvane {

void buildCommonDenBank(ProblemBanks& banks, RandomSource& random) {
  const BaseList& base = banks.BaseFractions;
  banks.CommonDenBank.clear();
  const int baseCount = base.count();
  // An empty base list leaves the bank cleared and empty.
  if (baseCount == 0) return;

  std::array<std::int32_t, kDenPairHistoryLength> DenPairHistory{};
  for (int attempt = 0; attempt < kCommonDenAttempts; ++attempt) {
    // List positions are 1-based, so Random(count), which gives 0..count-1, plus one gives
    // 1..count; with 630 entries, p lies in 1..630.
    const int p = random.Random(baseCount) + 1;
    const int q = random.Random(baseCount) + 1;
    const FractionCode a = base[p];
    const FractionCode b = base[q];
    const Fraction fa = fractionPartOf(a);
    const Fraction fb = fractionPartOf(b);
    // Packs the two denominators, for example 4 and 6 as 40006 and 60004; checking both keys makes
    // 4-with-6 and 6-with-4 the same pair.
    const std::int32_t key = fa.den * 10000 + fb.den;
    const std::int32_t reverse = fb.den * 10000 + fa.den;
    if (fa.den == fb.den) continue;
    const bool seen = std::any_of(DenPairHistory.begin(), DenPairHistory.end(),
                                  [&](std::int32_t entry) { return entry == key || entry == reverse; });
    if (seen) continue;
    // Shifts each entry one slot toward the end and drops the oldest, so slot 0 holds the newest
    // pair; a pair is recorded even when the 60 limit rejects it below.
    std::copy_backward(DenPairHistory.begin(), DenPairHistory.end() - 1, DenPairHistory.end());
    DenPairHistory[0] = key;

    const FractionPair common = toCommonDenominator(fa, fb);
    if (common.first.den > kCommonDenLimit) continue;
    const ProblemRecord record{a, b, encodeFraction(common.first), encodeFraction(common.second)};
    // A full bank stops the build early.
    if (!banks.CommonDenBank.append(record)) return;
  }
}

}  // namespace tolvane
