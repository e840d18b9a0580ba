// SPDX-License-Identifier: MIT
#include "fraction.h"

#include <utility>

namespace tolvane {

// Example gcd(4, 6): no swap is needed; r is 2, then 0, and 2 is returned.
std::int32_t gcd(std::int32_t x, std::int32_t y) {
  if (x <= 0 || y <= 0) return 0;
  if (x > y) std::swap(x, y);
  std::int32_t r = 0;
  do {
    r = y % x;
    y = x;
    x = r;
  } while (r != 0);
  return y;
}

// Example 14/4: gcd 2 gives 7/2, then q = 3 moves 3 into the whole part, leaving 1/2.
Fraction reduce(Fraction f) {
  const std::int32_t g = gcd(f.num, f.den);
  if (g > 0) {
    f.num = f.num / g;
    f.den = f.den / g;
  }
  if (f.den > 0 && f.num >= f.den) {
    const std::int32_t q = f.num / f.den;
    f.num = f.num - q * f.den;
    f.whole = f.whole + q;
  }
  return f;
}

FractionPair toCommonDenominator(Fraction a, Fraction b) {
  const std::int32_t denA = a.den;
  const std::int32_t denB = b.den;
  if (denA == denB) return {a, b};
  const std::int32_t g = gcd(denA, denB);
  if (g <= 0) return {a, b};
  // For 1/4 and 1/6: g = 2, the numerators become 1×6/2 = 3 and 1×4/2 = 2, and the denominator
  // becomes 24/2 = 12.
  const std::int32_t product = denA * denB;
  a.num = (a.num * denB) / g;
  b.num = (b.num * denA) / g;
  a.den = product / g;
  b.den = a.den;
  return {a, b};
}

bool isLess(Fraction a, Fraction b) { return a.den * b.num > b.den * a.num; }

// For 1/2 and 2/3: 2×2 + 3×1 = 7 >= 6, so the result is true.
bool sumReachesOne(Fraction a, Fraction b) { return a.den * b.num + b.den * a.num >= a.den * b.den; }

Fraction addFractions(Fraction a, Fraction b) {
  const FractionPair common = toCommonDenominator(a, b);
  return {0, common.first.den, common.first.num + common.second.num};
}

Subtraction subtractWithBorrow(Fraction a, Fraction b) {
  // The borrow is decided on the original fractions: 1/3 − 1/2 borrows, giving 2/6 and 3/6, then 6
  // + 2 − 3 = 5 over 6.
  const std::int32_t borrow = isLess(a, b) ? 1 : 0;
  const FractionPair common = toCommonDenominator(a, b);
  const std::int32_t den = common.first.den;
  return {borrow, {0, den, den * borrow + common.first.num - common.second.num}};
}

}  // namespace tolvane
