// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tolvane {

// A fraction as a value: whole part, denominator, numerator. A record stores
// it packed as a FractionCode (fraction_code.h).
struct Fraction {
  std::int32_t whole = 0;
  std::int32_t den = 0;
  std::int32_t num = 0;

  friend constexpr bool operator==(const Fraction&, const Fraction&) = default;
};

// Two fractions, such as a problem's operands brought to one denominator.
struct FractionPair {
  Fraction first;
  Fraction second;

  friend constexpr bool operator==(const FractionPair&, const FractionPair&) = default;
};

// The arithmetic below is in 32-bit integers, products before divisions,
// quotients truncated. Except in reduce, the whole parts are not read: the
// functions work on the fraction parts, as the banks do.

// gcd(x, y) by Euclid; 0 when either is not positive.
std::int32_t gcd(std::int32_t x, std::int32_t y);

// num/den divided by their gcd, and a numerator of at least den carried into
// the whole part. A fraction without a divisor (0/den, a den of 0 or below)
// is only carried. Draws nothing: the banks reseed their random source before
// every reduction themselves.
Fraction reduce(Fraction f);

// Both fractions over their least common denominator; unchanged when the
// denominators are equal or have no divisor. The whole parts are kept.
FractionPair toCommonDenominator(Fraction a, Fraction b);

// a < b, by cross-multiplication: a.den × b.num > b.den × a.num.
bool isLess(Fraction a, Fraction b);

// a + b reaches 1, by cross-multiplication: a.den × b.num + b.den × a.num >= a.den × b.den.
bool sumReachesOne(Fraction a, Fraction b);

// a + b over their common denominator, not reduced; whole part 0.
Fraction addFractions(Fraction a, Fraction b);

// a − b over their common denominator, not reduced; whole part 0. When a < b
// the minuend borrows a whole 1 (borrow = 1), so the difference stays positive.
struct Subtraction {
  std::int32_t borrow = 0;
  Fraction difference;

  friend constexpr bool operator==(const Subtraction&, const Subtraction&) = default;
};
Subtraction subtractWithBorrow(Fraction a, Fraction b);

}  // namespace tolvane
